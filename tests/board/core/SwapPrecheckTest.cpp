// The swap precheck against the real swap check, on the boards of every built-in level as the bot
// meets them: it may call a swap refused only when the game refuses it, and between plain pieces it calls
// every refused swap.
#include <gtest/gtest.h>

#include "board/core/BoardCore.h"
#include "board/core/SwapPrecheck.h"
#include "level/BuiltinLevels.h"
#include "tools/AutoplayBot.h"
#include "tools/CoreStage.h"

namespace {

TEST(SwapPrecheckTest, CallsRefusedExactlyWhatTheGameRefusesBetweenPlainPieces) {
    constexpr int kMovesPerLevel = 3;
    for (int level = 1; level <= BuiltinLevels::kLevelCount; ++level) {
        CoreStage stage;
        stage.start(level, 3);
        ASSERT_TRUE(stage.waitForPlayer(false)) << "level " << level;
        for (int move = 0; move < kMovesPerLevel && !stage.hasEnded(); ++move) {
            const BoardCore& board = stage.core();
            const SwapPrecheck precheck(board);
            for (const SwapMove& swap : AutoplayBot::candidateSwaps(board)) {
                BoardCore copy = board;
                const bool refused =
                    !copy.previewSwap(swap.row, swap.col, swap.targetRow(), swap.targetCol());
                const bool called =
                    precheck.surelyRefused(swap.row, swap.col, swap.targetRow(), swap.targetCol());
                if (called) {
                    EXPECT_TRUE(refused) << "level " << level << " swap " << swap.text();
                }
                // Between two plain pieces at the player's turn the look-up alone decides.
                const CorePiece& a = board.piece(board.getBlock(swap.row, swap.col));
                const CorePiece& b = board.piece(board.getBlock(swap.targetRow(), swap.targetCol()));
                if (a.magicType == MAGIC_NONE && b.magicType == MAGIC_NONE) {
                    EXPECT_EQ(called, refused) << "level " << level << " swap " << swap.text();
                }
            }
            const std::optional<SwapMove> chosen = AutoplayBot::choose(board);
            if (!chosen || !stage.swap(*chosen, false).settled) break;
        }
    }
}

}  // namespace
