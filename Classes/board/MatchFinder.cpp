/*
 * Runs the core match search over live pieces. PanelLookup lets the search read cells through the
 * caller's function, and toMatchList turns its results into matchList records. The finder keeps
 * only that function, so each query starts a new search and reads the board as it stands.
 */
#include "board/MatchFinder.h"

#include "board/core/MatchSearch.h"
#include "pieces/ColorBlock.h"

namespace {
// The play field as the match searches read it: the live piece at rest in a cell.
struct PanelLookup {
    using Handle = ColorBlock*;
    static ColorBlock* none() { return nullptr; }
    // Held by reference: the function must outlive the search that uses it.
    const MatchFinder::Lookup& getBlock;
    ColorBlock* at(int row, int col) const { return getBlock(row, col); }
    // Needs a real piece; the null from none() must be ruled out first.
    const CorePiece& stateOf(const ColorBlock* block) const { return block->state(); }
};

using Search = MatchSearch<PanelLookup>;

matchList toMatchList(const Search::Match& m) {
    matchList match;
    for (ColorBlock* block : m.pieces) match.blocks.emplace_back(block);
    match.pivot = m.pivot;
    match.row = m.row;
    match.col = m.col;
    match.typeId = m.typeId;
    match.magic = m.magic;
    match.kind = m.shaped ? 2 : 0;
    return match;
}
}  // namespace

MatchFinder::MatchFinder(Lookup getBlock) : getBlock_(std::move(getBlock)) {}

std::vector<ColorBlock*> MatchFinder::getMatchRowWith(ColorBlock* block) const {
    // The flag picks the direction: false follows the row, true the column.
    return Search(PanelLookup{getBlock_}).runThrough(block, false);
}

std::vector<ColorBlock*> MatchFinder::getMatchColWith(ColorBlock* block) const {
    return Search(PanelLookup{getBlock_}).runThrough(block, true);
}

matchList MatchFinder::getMatchBySwitching(ColorBlock* block) const {
    return toMatchList(Search(PanelLookup{getBlock_}).bySwitching(block));
}

int MatchFinder::calculateMagicFor(const matchList& match) {
    // Needs no board: every cell reads as empty, so the answer rests on the pieces and pivot
    // copied below.
    const Lookup none = [](int, int) -> ColorBlock* { return nullptr; };
    Search::Match m;
    for (const auto& block : match.blocks) m.pieces.push_back(block.get());
    m.pivot = match.pivot.get();
    return Search(PanelLookup{none}).magicFor(m);
}

matchList MatchFinder::getMatchByDropping(ColorBlock* block) const {
    return toMatchList(Search(PanelLookup{getBlock_}).byDropping(block));
}

std::vector<matchList> MatchFinder::getAllMatchList() const {
    std::vector<matchList> matches;
    for (const Search::Match& m : Search(PanelLookup{getBlock_}).all()) matches.push_back(toMatchList(m));
    return matches;
}

std::vector<std::vector<ColorBlock*>> MatchFinder::getAllMatch2List() const {
    return Search(PanelLookup{getBlock_}).pairs();
}

int MatchFinder::magicForShape(int rowLength, int colLength, bool inRow, bool inCol) {
    return Search::magicForShape(rowLength, colLength, inRow, inCol);
}
