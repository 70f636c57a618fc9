// Match detection of the board core, through the board's shared match searches.
#include "board/core/BoardCore.h"
#include "board/core/MatchSearch.h"

namespace {
// The board core as the match searches read it: the live piece at rest in a cell, by id.
struct CoreLookup {
    using Handle = int;
    static int none() { return -1; }
    // Held by reference, so a lookup is built inside a single call and must not outlive the board
    // it reads.
    const BoardCore& board;
    int at(int row, int col) const { return board.getBlock(row, col); }
    const CorePiece& stateOf(int id) const { return board.piece(id); }
};

using Search = MatchSearch<CoreLookup>;

// Copies field by field between two separate structs: a field added to both has to be copied here
// too, or callers of the board core lose it.
CoreMatch toCore(const Search::Match& m) {
    CoreMatch match;
    match.pieces = m.pieces;
    match.pivot = m.pivot;
    match.row = m.row;
    match.col = m.col;
    match.typeId = m.typeId;
    match.magic = m.magic;
    return match;
}
}  // namespace

// The flag given to runThrough picks the line: false searches along the row, true along the
// column.
std::vector<int> BoardCore::getMatchRowWith(int id) const {
    const CoreLookup lookup{*this};
    return Search(lookup).runThrough(id, false);
}

std::vector<int> BoardCore::getMatchColWith(int id) const {
    const CoreLookup lookup{*this};
    return Search(lookup).runThrough(id, true);
}

CoreMatch BoardCore::getMatchBySwitching(int id) const {
    const CoreLookup lookup{*this};
    return toCore(Search(lookup).bySwitching(id));
}

// Hands over just the pieces and the pivot, so the row, col, typeId and magic already stored in
// `match` have no influence. The board is passed in because the pieces are bare ids that mean
// something only on the board they came from.
int BoardCore::calculateMagicFor(const CoreMatch& match, const BoardCore& board) {
    const CoreLookup lookup{board};
    Search::Match m;
    m.pieces = match.pieces;
    m.pivot = match.pivot;
    return Search(lookup).magicFor(m);
}

CoreMatch BoardCore::getMatchByDropping(int id) const {
    const CoreLookup lookup{*this};
    return toCore(Search(lookup).byDropping(id));
}

std::vector<CoreMatch> BoardCore::getAllMatchList() const {
    const CoreLookup lookup{*this};
    std::vector<CoreMatch> matches;
    for (const Search::Match& m : Search(lookup).all()) matches.push_back(toCore(m));
    return matches;
}

std::vector<std::vector<int>> BoardCore::getAllMatch2List() const {
    const CoreLookup lookup{*this};
    return Search(lookup).pairs();
}
