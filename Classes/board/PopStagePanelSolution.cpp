// Possible moves, the hint and the rearrangement of a board that offers no move.
#include <algorithm>

#include "Common/Utils.h"
#include "board/PopStagePanel.h"
#include "engine/Log.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "pieces/ColorBlock.h"

namespace {
constexpr float kHintInterval = 6.0f;
constexpr float kHintStep = 0.25f;
constexpr float kHintScale = 1.3f;
constexpr int kHintActionTag = 0x4854;  // the hint pulse, stopped without touching other motions
constexpr int kRecolourTries = 64;

// Fisher-Yates over the run's generator.
template <class T>
void shuffleList(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
        const int j = Utils::randRange(0, i);
        std::swap(items[i], items[j]);
    }
}
}  // namespace

void PopStagePanel::checkSolution(bool animate) {
    bool shuffled = false;
    int tries = 0;
    for (;;) {
        bool rearrange = !getAllMatchList().empty();
        if (!rearrange) {
            hintBlocks.clear();
            for (ColorBlock* b : getSolutionRandom()) hintBlocks.emplace_back(b);
            rearrange = hintBlocks.empty();
        }
        if (!rearrange) break;
        std::vector<ColorBlock*> gems = getShufflableBlocks();
        if (gems.empty()) {
            engine::log("NO POSSIBLE MOVE, NOTHING CAN CHANGE ITS POSITION...BUG!");
            hintBlocks.clear();
            break;
        }
        if (tries >= kMaxShuffleTries) {
            // No arrangement of these gems offers a move without a ready line: give the movable
            // gems fresh colours chosen so that one exists.
            rebuildWithGuaranteedMove();
            shuffled = true;
            hintBlocks.clear();
            if (getAllMatchList().empty()) {
                for (ColorBlock* b : getSolutionRandom()) hintBlocks.emplace_back(b);
            }
            if (hintBlocks.empty())
                engine::log("NO POSSIBLE MOVE CAN BE MADE ON THIS BOARD, IT IS HANDED BACK AS IT IS");
            break;
        }
        ++tries;
        shuffled = true;
        shuffleOnce(gems);
    }
    float longest = 0.0f;
    if (shuffled) {
        for (ColorBlock* gem : getShufflableBlocks())
            longest = std::max(longest, gem->doMoveForShuffle(animate));
    }
    if (longest <= 0.0f) {
        checkSolutionComplete();
    } else {
        runAfter(longest, [this] { checkSolutionComplete(); });
    }
}

void PopStagePanel::shuffleOnce(std::vector<ColorBlock*>& gems) {
    std::vector<int> cells;
    cells.reserve(gems.size());
    for (ColorBlock* gem : gems) cells.push_back(gem->getHash());
    shuffleList(cells);
    for (size_t j = 0; j < gems.size(); ++j) gems[j]->setPosForShuffle(cells[j] / 9, cells[j] % 9);
}

void PopStagePanel::rebuildWithGuaranteedMove() {
    std::vector<ColorBlock*> gems;
    for (ColorBlock* gem : getShufflableBlocks()) {
        if (gem->getMagicType() != MAGIC_WILDCARD && gem->getTypeID() > 0) gems.push_back(gem);
    }
    const int colours = colourCount();
    auto recolour = [&](ColorBlock* gem) {
        gem->changeType(BLOCK_GEM, Utils::randRange(1, colours), gem->getMagicType());
        for (int t = 0; t < kRecolourTries && !getMatchByDropping(gem).empty(); ++t) {
            gem->changeType(BLOCK_GEM, Utils::randRange(1, colours), gem->getMagicType());
        }
    };
    auto settled = [&] { return getAllMatchList().empty() && !getSolutionRandom().empty(); };

    for (int attempt = 0; attempt < kRecolourTries; ++attempt) {
        for (ColorBlock* gem : gems) recolour(gem);
        if (settled()) {
            engine::log("NO ARRANGEMENT OFFERED A MOVE, THE MOVABLE GEMS GOT FRESH COLOURS");
            return;
        }
    }
    // Random colours found nothing (a small or cramped board): plant a move. Three gems P, B, C
    // of one colour around a fourth gem A of another, so that swapping A and C lines up P, C, B.
    if (colours < 2) return;
    auto movableGem = [&](int row, int col) -> ColorBlock* {
        ColorBlock* gem = getBlock(row, col);
        if (!gem || std::find(gems.begin(), gems.end(), gem) == gems.end()) return nullptr;
        return gem;
    };
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            // Row P A B with C above or below A; column P A B with C left or right of A.
            const int shapes[4][6] = {
                {0, 1, 0, 2, 1, 1}, {0, 1, 0, 2, -1, 1}, {1, 0, 2, 0, 1, 1}, {1, 0, 2, 0, 1, -1}};
            for (const auto& s : shapes) {
                ColorBlock* p = movableGem(row, col);
                ColorBlock* a = movableGem(row + s[0], col + s[1]);
                ColorBlock* b = movableGem(row + s[2], col + s[3]);
                ColorBlock* c = movableGem(row + s[4], col + s[5]);
                if (!p || !a || !b || !c) continue;
                for (int x = 1; x <= colours; ++x) {
                    const int y = x % colours + 1;
                    for (ColorBlock* g : {p, b, c}) g->changeType(BLOCK_GEM, x, g->getMagicType());
                    a->changeType(BLOCK_GEM, y, a->getMagicType());
                    for (int attempt = 0; attempt < kRecolourTries; ++attempt) {
                        for (ColorBlock* gem : gems) {
                            if (gem != p && gem != a && gem != b && gem != c) recolour(gem);
                        }
                        if (settled()) {
                            engine::log("NO ARRANGEMENT OFFERED A MOVE, A MOVE WAS PLANTED AT %d, %d", row,
                                        col);
                            return;
                        }
                    }
                }
            }
        }
    }
}

void PopStagePanel::checkSolutionComplete() {
    startHintTimer();
    enableUserOp();
}

void PopStagePanel::startHintTimer() {
    stopHintTimer();
    if (getHintBlocks().empty()) return;
    scheduleInterval(kHintKey, kHintInterval, [this](float dt) { showHint(dt); });
}

void PopStagePanel::stopHintTimer() {
    unschedule(kHintKey);
    for (ColorBlock* block : getHintBlocks()) {
        block->stopActionByTag(kHintActionTag);
        block->setScale(1.0f);
    }
}

void PopStagePanel::showHint(float) {
    if (bonusMode) return;
    for (ColorBlock* block : getHintBlocks()) {
        if (block->isDead()) continue;
        block->stopActionByTag(kHintActionTag);
        auto pulse = engine::Sequence::create(
            engine::ScaleTo::create(kHintStep, kHintScale), engine::ScaleTo::create(kHintStep, 1.0f),
            engine::ScaleTo::create(kHintStep, kHintScale), engine::ScaleTo::create(kHintStep, 1.0f));
        pulse->setTag(kHintActionTag);
        block->runAction(pulse);
    }
}

std::vector<ColorBlock*> PopStagePanel::getSolutionRandom() const {
    for (ColorBlock* wild : getMovableWildCard()) {
        if (ColorBlock* gem = getMovableGemsAround(wild)) return {wild, gem};
    }
    for (ColorBlock* special : getMovableMagic()) {
        if (ColorBlock* other = getMovableMagicAround(special)) return {special, other};
    }
    auto pairs = getAllMatch2List();
    shuffleList(pairs);
    for (const auto& pair : pairs) {
        if (ColorBlock* third = getAvailableMatchFor(pair)) return {pair[0], pair[1], third};
    }
    auto same = [](ColorBlock* p, ColorBlock* q) { return p && q && p->isSameGemWith(q); };
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            ColorBlock* p = getBlock(r, c);
            if (!p || !p->isGem()) continue;
            ColorBlock* a = getBlock(r, c + 1);
            ColorBlock* b = getBlock(r, c + 2);
            ColorBlock* cc = getBlock(r + 1, c + 1);
            ColorBlock* d = getBlock(r - 1, c + 1);
            ColorBlock* e = getBlock(r + 1, c);
            ColorBlock* f = getBlock(r + 2, c);
            ColorBlock* g = getBlock(r + 1, c + 1);
            ColorBlock* h = getBlock(r + 1, c - 1);
            if (a && b && cc && canMove(a) && canMove(cc) && same(p, b) && same(p, cc)) return {p, b, cc};
            if (a && b && d && canMove(a) && canMove(d) && same(p, b) && same(p, d)) return {p, b, d};
            if (e && f && g && canMove(e) && canMove(g) && same(p, f) && same(p, g)) return {p, f, g};
            if (e && f && h && canMove(e) && canMove(h) && same(p, f) && same(p, h)) return {p, f, h};
        }
    }
    return {};
}

std::vector<ColorBlock*> PopStagePanel::getShufflableBlocks() const {
    std::vector<ColorBlock*> gems;
    for (ColorBlock* block : getAllBlocks()) {
        if (block->getBlockType() == BLOCK_GEM && canMove(block)) gems.push_back(block);
    }
    return gems;
}

ColorBlock* PopStagePanel::getAvailableMatchFor(const std::vector<ColorBlock*>& pair) const {
    if (pair.size() < 2) return nullptr;
    ColorBlock* p = pair[0];
    auto candidate = [&](int row, int col) -> ColorBlock* {
        ColorBlock* q = getBlock(row, col);
        return (q && canMove(q) && p->isSameGemWith(q)) ? q : nullptr;
    };
    auto firstOf = [&](std::initializer_list<std::pair<int, int>> cells) -> ColorBlock* {
        for (const auto& cell : cells) {
            if (ColorBlock* q = candidate(cell.first, cell.second)) return q;
        }
        return nullptr;
    };
    if (pair[0]->getCol() == pair[1]->getCol()) {
        const int c = p->getCol();
        const int t = std::max(pair[0]->getRow(), pair[1]->getRow());
        const int b = std::min(pair[0]->getRow(), pair[1]->getRow());
        if (canMove(getBlock(t + 1, c))) {
            if (ColorBlock* q = firstOf({{t + 1, c - 1}, {t + 2, c}, {t + 1, c + 1}})) return q;
        }
        if (canMove(getBlock(b - 1, c))) {
            if (ColorBlock* q = firstOf({{b - 1, c - 1}, {b - 2, c}, {b - 1, c + 1}})) return q;
        }
        return nullptr;
    }
    const int r = p->getRow();
    const int l = std::min(pair[0]->getCol(), pair[1]->getCol());
    const int rr = std::max(pair[0]->getCol(), pair[1]->getCol());
    if (canMove(getBlock(r, l - 1))) {
        if (ColorBlock* q = firstOf({{r, l - 2}, {r + 1, l - 1}, {r - 1, l - 1}})) return q;
    }
    if (canMove(getBlock(r, rr + 1))) {
        if (ColorBlock* q = firstOf({{r, rr + 2}, {r + 1, rr + 1}, {r - 1, rr + 1}})) return q;
    }
    return nullptr;
}

std::vector<ColorBlock*> PopStagePanel::getMovableWildCard() const {
    std::vector<ColorBlock*> found;
    for (ColorBlock* block : getAllBlocks()) {
        if (block->getMagicType() == MAGIC_WILDCARD && canMove(block)) found.push_back(block);
    }
    return found;
}

std::vector<ColorBlock*> PopStagePanel::getMovableMagic() const {
    std::vector<ColorBlock*> found;
    for (ColorBlock* block : getAllBlocks()) {
        if (block->getMagicType() != MAGIC_NONE && canMove(block)) found.push_back(block);
    }
    return found;
}

namespace {
template <class Pred>
ColorBlock* randomNeighbour(const PopStagePanel& panel, ColorBlock* block, Pred pred) {
    std::vector<ColorBlock*> around;
    const int row = block->getRow();
    const int col = block->getCol();
    for (const auto& cell : {std::pair{row, col - 1}, {row, col + 1}, {row + 1, col}, {row - 1, col}}) {
        ColorBlock* n = panel.getBlock(cell.first, cell.second);
        if (n && panel.canMove(n) && pred(n)) around.push_back(n);
    }
    if (around.empty()) return nullptr;
    return around[Utils::randRange(0, static_cast<int>(around.size()) - 1)];
}
}  // namespace

ColorBlock* PopStagePanel::getMovableGemsAround(ColorBlock* block) const {
    return randomNeighbour(*this, block, [](ColorBlock* n) { return n->isGem(); });
}

ColorBlock* PopStagePanel::getMovableMagicAround(ColorBlock* block) const {
    return randomNeighbour(*this, block, [](ColorBlock* n) { return n->getMagicType() != MAGIC_NONE; });
}
