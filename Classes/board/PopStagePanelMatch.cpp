// Match detection of the play field: the board core's searches, answered with the pieces' pictures.
#include "board/PopStagePanel.h"
#include "pieces/ColorBlock.h"

namespace {
// Turns the core's answer, which names pieces by id, into one that holds their pictures. An id
// without a picture is left out, so the result may list fewer blocks than the core found, and the
// pivot may be null; row, column, type and magic are copied unchanged.
matchList toMatchList(const CoreMatch& found, const std::vector<engine::Ref<ColorBlock>>& pictures) {
    auto pictureOf = [&](int id) -> ColorBlock* {
        // A piece can be on the core's board before its creation event has been played, so its id
        // may lie past the end of the picture list, and a removed piece leaves a null slot behind.
        return id >= 0 && id < static_cast<int>(pictures.size()) ? pictures[id].get() : nullptr;
    };
    std::vector<engine::Ref<ColorBlock>> blocks;
    for (int id : found.pieces) {
        if (ColorBlock* block = pictureOf(id)) blocks.emplace_back(block);
    }
    matchList match{std::move(blocks), engine::Ref<ColorBlock>(pictureOf(found.pivot)),
                    found.row,         found.col,
                    found.typeId,      found.magic};
    return match;
}
}  // namespace

std::vector<ColorBlock*> PopStagePanel::getMatchRowWith(ColorBlock* block) const {
    return block ? blocksOf(core.getMatchRowWith(block->pieceId())) : std::vector<ColorBlock*>{};
}

std::vector<ColorBlock*> PopStagePanel::getMatchColWith(ColorBlock* block) const {
    return block ? blocksOf(core.getMatchColWith(block->pieceId())) : std::vector<ColorBlock*>{};
}

matchList PopStagePanel::getMatchBySwitching(ColorBlock* block) const {
    // A null block, or one with a negative piece id, gives an empty match without asking the core.
    if (!block || block->pieceId() < 0) return {};
    return toMatchList(core.getMatchBySwitching(block->pieceId()), pictures);
}

// Goes the other way from toMatchList: only the piece ids and the pivot are handed back to the
// core, so the row, column, type and magic already stored in the match have no influence on the
// result.
int PopStagePanel::calculateMagicFor(const matchList& match) const {
    CoreMatch found;
    for (const auto& block : match.blocks) {
        if (block && block->pieceId() >= 0) found.pieces.push_back(block->pieceId());
    }
    found.pivot = match.pivot ? match.pivot->pieceId() : -1;
    return BoardCore::calculateMagicFor(found, core);
}

matchList PopStagePanel::getMatchByDropping(ColorBlock* block) const {
    if (!block || block->pieceId() < 0) return {};
    return toMatchList(core.getMatchByDropping(block->pieceId()), pictures);
}

bool PopStagePanel::checkMatchAfterDropping(ColorBlock* block) {
    if (!block || block->pieceId() < 0) return false;
    const bool found = core.checkMatchAfterDropping(block->pieceId());
    // The check is not a pure query: the core may have recorded events, and they are shown before
    // the caller gets its answer.
    playEvents();
    return found;
}

std::vector<matchList> PopStagePanel::getAllMatchList() const {
    std::vector<matchList> matches;
    for (const CoreMatch& found : core.getAllMatchList()) matches.push_back(toMatchList(found, pictures));
    return matches;
}

std::vector<std::vector<ColorBlock*>> PopStagePanel::getAllMatch2List() const {
    std::vector<std::vector<ColorBlock*>> pairs;
    for (const std::vector<int>& pair : core.getAllMatch2List()) pairs.push_back(blocksOf(pair));
    return pairs;
}
