// Match detection of the play field: thin wrappers over MatchFinder, which reads the board through
// getBlock, and the elimination of a landed piece's match.
#include "board/MatchFinder.h"
#include "board/PopStagePanel.h"
#include "pieces/ColorBlock.h"

std::vector<ColorBlock*> PopStagePanel::getMatchRowWith(ColorBlock* block) const {
    return finder().getMatchRowWith(block);
}

std::vector<ColorBlock*> PopStagePanel::getMatchColWith(ColorBlock* block) const {
    return finder().getMatchColWith(block);
}

matchList PopStagePanel::getMatchBySwitching(ColorBlock* block) const {
    return finder().getMatchBySwitching(block);
}

int PopStagePanel::calculateMagicFor(const matchList& match) const {
    return MatchFinder::calculateMagicFor(match);
}

matchList PopStagePanel::getMatchByDropping(ColorBlock* block) const {
    return finder().getMatchByDropping(block);
}

std::vector<matchList> PopStagePanel::getAllMatchList() const {
    return finder().getAllMatchList();
}

std::vector<std::vector<ColorBlock*>> PopStagePanel::getAllMatch2List() const {
    return finder().getAllMatch2List();
}

bool PopStagePanel::checkMatchAfterDropping(ColorBlock* block) {
    matchList match = getMatchByDropping(block);
    if (match.empty()) return false;
    std::vector<magicAdd> adds;
    if (match.magic != MAGIC_NONE) adds.push_back(match.toMagicAdd());
    const long group = createEliminateGroup();
    for (const auto& piece : match.blocks) piece->setCrushReason(CRUSH_REASON_DROP, group);
    if (adds.empty()) ++comboCount;
    eliminateBlocks(match.blocks, adds);
    return true;
}
