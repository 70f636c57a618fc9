#pragma once

#include <optional>
#include <vector>

#include "tools/SwapMove.h"

class BoardCore;
class SwapPrecheck;

// The autoplay bot: a thoughtful player that looks at the board it is shown and picks one swap.
//
// Strategy. Every swap of two neighbouring movable pieces is tried on a copy of the board with the
// game's own rules (BoardCore::previewSwap): the swap check with the combination table, every hit
// it sets off and every special those hits fire. Swaps the game would refuse are dropped. The copy
// draws from its own generator, so nothing the bot sees depends on the pieces that will really
// enter. Each remaining swap is valued by what it does:
//   - goal progress first: goal counts met, each worth much more than a plain gem while open, and
//     a share for cover layers and ground strength broken on the way to a goal;
//   - pieces destroyed, specials made (a wild card above a cross above a line);
//   - treasures brought down by the gaps the swap opens below them, and brought out;
//   - a little for working low on the board, where falls set off more chains.
// The best value wins; ties go to the first swap in hash order, so the bot is deterministic.
class AutoplayBot {
  public:
    // What the bot expects of one swap.
    struct Evaluation {
        bool accepted = false;  // the game would take the swap (and spend a move)
        double value = 0.0;
        int destroyed = 0;  // pieces it expects to be destroyed at once
    };

    // Tries one swap on a copy of the board (a board waiting for the player).
    static Evaluation evaluate(const BoardCore& board, const SwapMove& move);
    // The same, trying it on `copy` (overwritten): one copy serves a whole search.
    static Evaluation evaluate(const BoardCore& board, const SwapMove& move, BoardCore& copy);
    // The same, with the board's swap precheck made once for a whole search.
    static Evaluation evaluate(const BoardCore& board, const SwapMove& move, BoardCore& copy,
                               const SwapPrecheck& precheck);
    // The swap to make, skipping those in `avoid`; none when no swap would be taken.
    static std::optional<SwapMove> choose(const BoardCore& board, const std::vector<SwapMove>& avoid = {});
    // Every swap between two neighbouring pieces that both can move, in hash order (right, then up).
    static std::vector<SwapMove> candidateSwaps(const BoardCore& board);
};
