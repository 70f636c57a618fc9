#pragma once

#include <optional>
#include <vector>

#include "tools/BotBoard.h"
#include "tools/SwapMove.h"

// The autoplay bot: a thoughtful player that looks at the board it is shown and picks one swap.
//
// Strategy. Every swap of two neighbouring movable pieces is tried on a copy of the board by the
// game's own rules: the combination table for two specials or a wild card, else the lines through
// both swapped pieces. Swaps the game would refuse are dropped. Each remaining swap is valued by
// what it destroys, following every special it sets off:
//   - goal progress first: goal gems, ground tiles, stones, birds, cookie blocks and treasures
//     brought down, each worth much more than a plain gem while its count is still open;
//   - specials it makes (a wild card above a cross above a line), combinations it fires;
//   - one step of look-ahead: the pieces that fall into the gaps are checked for the lines they
//     make, at a discount (new pieces from the top are unknown to a player and count for nothing);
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

    // Tries one swap on the board.
    static Evaluation evaluate(const BotBoard& board, const SwapMove& move);
    // The swap to make, skipping those in `avoid`; none when no swap would be taken.
    static std::optional<SwapMove> choose(const BotBoard& board, const std::vector<SwapMove>& avoid = {});
};
