#include "tools/SoakChecker.h"

#include <algorithm>
#include <array>

#include "board/PopStagePanel.h"
#include "pieces/ColorBlock.h"
#include "ui/CollectionPanel.h"

namespace {
constexpr int kBoardSize = 9;

std::string cellText(int row, int col) {
    return std::to_string(row) + "," + std::to_string(col);
}
}  // namespace

std::vector<std::string> SoakChecker::check(const PopStagePanel& panel) {
    std::vector<std::string> problems;
    const std::vector<ColorBlock*> blocks = panel.getAllBlocks();
    std::array<int, kBoardSize * kBoardSize> live{};
    for (const ColorBlock* block : blocks) {
        if (block->getOwner() != &panel) problems.push_back("a piece reports to another play field");
        if (block->isDead()) continue;
        const int row = block->getRow(), col = block->getCol();
        if (row < 0 || row >= kBoardSize || col < 0 || col >= kBoardSize ||
            !panel.isSlotAvailable(row, col)) {
            problems.push_back("a live piece stands outside the board cells at " + cellText(row, col));
            continue;
        }
        if (block->isDropping()) problems.push_back("a piece is still falling at " + cellText(row, col));
        if (++live[row * kBoardSize + col] == 2)
            problems.push_back("two live pieces share cell " + cellText(row, col));
    }
    if (panel.getMovesLeft() < 0)
        problems.push_back("moves left below zero: " + std::to_string(panel.getMovesLeft()));
    const std::vector<int>& needs = panel.getCollectNeeds();
    for (size_t i = 0; i + 1 < needs.size(); i += 2) {
        if (needs[i + 1] < 0)
            problems.push_back("goal " + std::to_string(needs[i]) +
                               " count below zero: " + std::to_string(needs[i + 1]));
    }
    if (const CollectionPanel* collection = panel.getCollectionPanel()) {
        for (int collected : collection->getCollectList()) {
            if (collected < 0) problems.push_back("a goal counter below zero: " + std::to_string(collected));
        }
    }
    auto onBoard = [&](const ColorBlock* block) {
        return std::find(blocks.begin(), blocks.end(), block) != blocks.end();
    };
    for (const ColorBlock* hint : panel.getHintBlocks()) {
        if (hint && !onBoard(hint)) problems.push_back("a hint piece is no longer on the board");
    }
    if (const ColorBlock* selected = panel.getSelectedBlock(); selected && !onBoard(selected))
        problems.push_back("the selected piece is no longer on the board");
    if (const ColorBlock* target = panel.getSwapTarget(); target && !onBoard(target))
        problems.push_back("the swap target is no longer on the board");
    return problems;
}
