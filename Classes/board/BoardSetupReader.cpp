/*
 * Copies the level's general settings, then fills the cells in two passes: the first marks which
 * cells are available, the second copies the records found by position.
 */
#include "board/BoardSetupReader.h"

#include "level/GridInfo.h"
#include "level/LevelData.h"

BoardSetup BoardSetupReader::read(const LevelData& level) {
    BoardSetup setup;
    setup.level = level.getLevel();
    setup.moves = level.getMoves();
    setup.gemColours = level.getGemColor();
    setup.stones = level.hasStone();
    setup.levelType = static_cast<int>(level.getLevelType());
    setup.goals = level.getCollectionInfo();
    setup.fillPositions = level.getFillPositions();
    setup.dropPositions = level.getDropPositions();
    setup.topRow = level.getTopRow();
    for (BoardSetupCell& cell : setup.cells) cell.available = true;
    for (const auto& grid : level.getGridInfo()) {
        // The onBoard test must come before the hash is used as an index into cells.
        if (grid && grid->isEmpty() && grid->onBoard()) setup.cells[grid->getGridHash()].available = false;
    }
    for (int h = 0; h < BoardSetup::kCellCount; ++h) {
        // Cells are numbered nine to a row: h = 31 asks for position (3, 4).
        const auto grid = level.getGridByPos(h / 9, h % 9);
        if (!grid) continue;
        BoardSetupCell& cell = setup.cells[h];
        cell.hasRecord = true;
        const BlockItemData block = grid->getBlockData();
        cell.baseType = block.baseType;
        cell.typeId = block.typeId;
        cell.magicType = block.magicType;
        cell.covers = grid->getCovers();
        // An empty record still passes on its block and covers, but its ground fields keep their
        // defaults.
        if (grid->isEmpty()) continue;
        const GroundData ground = grid->getGroundData();
        cell.groundType = ground.type;
        cell.groundLevel = ground.level;
    }
    return setup;
}
