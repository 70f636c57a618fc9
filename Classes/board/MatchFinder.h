#pragma once

#include <functional>
#include <vector>

#include "board/MatchList.h"

class ColorBlock;

// The play field's face of the board's match searches (MatchSearch): around a swapped piece, a flood fill
// from a landed piece and a scan of the whole still board, plus the pair scan used by the hint search. It
// reads the board only through the lookup it is given (the live piece at rest in a cell, or none), so it
// keeps no state between calls.
class MatchFinder {
  public:
    using Lookup = std::function<ColorBlock*(int row, int col)>;

    explicit MatchFinder(Lookup getBlock);

    // The horizontal run through the piece, left to right; empty when it is not a gem.
    std::vector<ColorBlock*> getMatchRowWith(ColorBlock* block) const;
    // The vertical run through the piece, bottom to top; empty when it is not a gem.
    std::vector<ColorBlock*> getMatchColWith(ColorBlock* block) const;
    // The lines of three or more through a swapped piece; the special is left to calculateMagicFor.
    matchList getMatchBySwitching(ColorBlock* block) const;
    // The special a swap match leaves, from the pieces in the pivot's row and column.
    static int calculateMagicFor(const matchList& match);
    // The match a landed piece belongs to, with its special and where it goes.
    matchList getMatchByDropping(ColorBlock* block) const;
    // Every match on the board, in the order their first cells are met.
    std::vector<matchList> getAllMatchList() const;
    // Every run of exactly two, rows first.
    std::vector<std::vector<ColorBlock*>> getAllMatch2List() const;

    // The special a line shape gives: 5+ wild card, crossing runs a cross, 4 down a column
    // special, 4 across a row special, else none.
    static int magicForShape(int rowLength, int colLength, bool inRow, bool inCol);

  private:
    Lookup getBlock_;
};
