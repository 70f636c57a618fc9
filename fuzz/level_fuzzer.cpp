// Feeds arbitrary text to the level-line and cell-string readers and to the level rule checker,
// then asks the record every question play asks. Any crash, leak or out-of-range read is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "level/GridInfo.h"
#include "level/LevelData.h"
#include "level/LevelLineChecker.h"

namespace {
volatile unsigned long gSink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The answers are folded into one value so nothing is optimised away; values are stored as read,
    // so they may be anything an int holds.
    unsigned long sum = 0;
    auto keep = [&sum](long value) { sum = sum * 31 + static_cast<unsigned long>(value); };

    LevelData level;
    level.parseLine(text);
    for (long value :
         {level.getLevel(), level.getMoves(), level.getGemColor(), static_cast<int>(level.hasStone()),
          static_cast<int>(level.getLevelType()), level.getTopRow(), level.getEggCount(),
          level.getStoneCount(), level.getGroundBubbleCount(), level.getGroundIceCount()}) {
        keep(value);
    }
    for (int value : level.getCollectionInfo()) keep(value);
    for (int hash = -1; hash <= GridInfo::kCellCount; ++hash) {
        if (const auto grid = level.getGridByPos(hash)) {
            keep(grid->getGroundData().level);
            keep(grid->getBlockData().magicType);
            keep(grid->getGridHash());
            for (const CoverInfo& cover : grid->getCovers()) keep(cover.type ^ cover.level);
        }
    }
    for (int col = -1; col <= GridInfo::kBoardSize; ++col) {
        keep(level.getFillRowOf(col));
        for (int row = -1; row <= GridInfo::kBoardSize; ++row) {
            keep(level.isSlotAvailable(row, col));
            keep(level.isDropPosition(row, col));
        }
    }

    GridInfo cell(40);
    cell.setConfigString(text);
    std::vector<std::string> problems;
    cell.setConfigString(text, problems);
    keep(static_cast<long>(cell.getCovers().size() + problems.size()));

    keep(static_cast<long>(LevelLineChecker::check(text).size()));
    keep(static_cast<long>(LevelLineChecker::checkCell(text, 5).size()));
    gSink = sum;
    return 0;
}
