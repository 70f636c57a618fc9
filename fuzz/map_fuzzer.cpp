// Feeds arbitrary text to the level map reader and to the level editor's line and cell readers,
// then writes every level read back as a line and a map and reads those again. Any crash, leak or
// out-of-range read is a fault, and so is a level that does not come back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "editor/EditedLevel.h"
#include "level/CellContent.h"
#include "level/LevelMap.h"

namespace {

// Writes the level as a line and as a map and reads both again: each must give the same level.
void roundTrip(const EditedLevel& level) {
    EditedLevel again;
    std::string error;
    if (!EditedLevel::fromLine(level.toLine(), again, error) || again.toLine() != level.toLine())
        std::abort();
    std::string map;
    if (!level.toMap(map, error)) return;  // a cell without a map token
    LevelMap read;
    if (!LevelMap::read(map, "fuzz", read, error) || read.levels().size() != 1 ||
        read.levels()[0].line != level.toLine()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelMap map;
    std::string error;
    if (LevelMap::read(text, "fuzz", map, error)) {
        for (const LevelMap::Level& level : map.levels()) {
            for (int hash = -1; hash <= EditedLevel::kCells; ++hash) (void)level.lineOfCell(hash);
            EditedLevel edited;
            if (EditedLevel::fromLine(level.line, edited, error)) roundTrip(edited);
        }
    }
    EditedLevel edited;
    if (EditedLevel::fromLine(text, edited, error)) roundTrip(edited);
    CellContent cell;
    if (CellContent::fromToken(text, cell)) {
        CellContent back;
        if (!CellContent::fromToken(cell.toToken(), back) || back != cell) std::abort();
    }
    if (CellContent::fromConfigString(text, cell)) {
        CellContent back;
        if (!CellContent::fromConfigString(cell.toConfigString(), back) || back != cell) std::abort();
    }
    return 0;
}
