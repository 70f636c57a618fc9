// Many moves over every built-in level, checking the board after every still moment.
// GLINT_SOAK_MOVES sets the attempts per level (default 8, a few hundred in all); raise it by hand
// for a long run, e.g. GLINT_SOAK_MOVES=200 ./test_board --gtest_filter='Soak*'; GLINT_SOAK_SEED picks
// another run.
#include <cstdlib>
#include <random>

#include "BoardFixture.h"
#include "level/LevelData.h"

namespace boardtest {
namespace {

class SoakTest : public BoardTest {
  protected:
    bool levelEnded() const {
        return panel->childByTag(PopStagePanel::kTagCompleteDialog) ||
               panel->childByTag(PopStagePanel::kTagFailedDialog) ||
               panel->childByTag(PopStagePanel::kTagOutOfMoveBanner);
    }

    // The board rules that must hold whenever the board is still.
    void checkStillBoard(int level) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::vector<int> live(81, 0);
        for (ColorBlock* b : panel->getAllBlocks()) {
            if (b->isDead()) continue;
            ASSERT_FALSE(b->isDropping()) << dump();
            ASSERT_TRUE(panel->isSlotAvailable(b->getRow(), b->getCol()))
                << "piece outside the board at " << b->getRow() << ", " << b->getCol() << "\n"
                << dump();
            ++live[b->getHash()];
        }
        for (int h = 0; h < 81; ++h) {
            ASSERT_LE(live[h], 1) << "two pieces in " << h / 9 << ", " << h % 9 << "\n" << dump();
            if (live[h] == 0 && panel->isSlotAvailable(h / 9, h % 9) &&
                !panel->getBlockOfAnyState(h / 9, h % 9)) {
                EXPECT_FALSE(panel->isSlotFillable(h / 9, h % 9))
                    << "cell " << h / 9 << ", " << h % 9 << " left empty\n"
                    << dump();
            }
        }
        ASSERT_GE(panel->getMovesLeft(), 0);
        const std::vector<int>& needs = panel->getCollectNeeds();
        for (size_t i = 1; i < needs.size(); i += 2) ASSERT_GE(needs[i], 0);
    }
};

TEST_F(SoakTest, RandomMovesOnEveryBuiltInLevelKeepTheBoardSound) {
    const char* env = std::getenv("GLINT_SOAK_MOVES");
    const int attemptsPerLevel = env ? std::max(1, std::atoi(env)) : 8;
    const char* seedText = std::getenv("GLINT_SOAK_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::atoi(seedText)) : 7u;
    std::mt19937 random(seed);
    Utils::setRandomSeed(seed * 7919u + 1u);
    int accepted = 0;
    for (int level = 1; level <= LevelData::getTotalLevel(); ++level) {
        panel->startGame(level);
        step(3.5f);
        ASSERT_TRUE(settle(10.0f)) << "level " << level << " never handed over\n" << dump();
        checkStillBoard(level);
        for (int attempt = 0; attempt < attemptsPerLevel && !levelEnded(); ++attempt) {
            // Half the time the hint's move (tried in every direction), else a random swipe.
            std::vector<ColorBlock*> hint = panel->getHintBlocks();
            int row = 0, col = 0, dRow = 0, dCol = 0;
            if (!hint.empty() && random() % 2 == 0) {
                ColorBlock* piece = hint.size() == 2 ? hint[0] : hint[2];
                row = piece->getRow();
                col = piece->getCol();
                if (hint.size() == 2) {
                    dRow = hint[1]->getRow() - row;
                    dCol = hint[1]->getCol() - col;
                }
            } else {
                row = static_cast<int>(random() % 9);
                col = static_cast<int>(random() % 9);
            }
            const int moves = panel->getMovesLeft();
            const int directions = (dRow || dCol) ? 1 : 4;
            for (int d = 0; d < directions && panel->getMovesLeft() == moves && !levelEnded(); ++d) {
                if (directions == 4) {
                    const int pick = static_cast<int>((random() + d) % 4);
                    dRow = pick == 0 ? 1 : pick == 1 ? -1 : 0;
                    dCol = pick == 2 ? 1 : pick == 3 ? -1 : 0;
                }
                if (!panel->getBlock(row, col) || !panel->getBlock(row + dRow, col + dCol)) continue;
                swipe(row, col, row + dRow, col + dCol);
                ASSERT_TRUE(settle(60.0f)) << "level " << level << " never became still\n" << dump();
                if (!levelEnded()) checkStillBoard(level);
            }
            if (panel->getMovesLeft() < moves) ++accepted;
        }
        // Close whatever the level ended with, as the dialogs' buttons would, before the next one.
        for (int tag : {PopStagePanel::kTagCompleteDialog, PopStagePanel::kTagFailedDialog,
                        PopStagePanel::kTagOutOfMoveBanner}) {
            while (engine::Node* dialog = panel->childByTag(tag)) panel->removeChild(dialog, true);
        }
    }
    EXPECT_GT(accepted, 100);
    // (A covered piece hit again by a later group is reported by the double-crush diagnostic by
    // design; that is no fault.) Nothing may crush a destroyed piece or trip a consistency check.
    EXPECT_EQ(logCount("BUG"), 0);
    EXPECT_EQ(logCount("SHOULD NOT CALL CRUSH ANYMORE"), 0);
}

}  // namespace
}  // namespace boardtest
