// The still-board rules of the soak, the level lines it makes and a few whole soak games.
#include "Common/Utils.h"
#include "ToolsSupport.h"
#include "level/LevelLineChecker.h"
#include "tools/CoreStage.h"
#include "tools/RandomLevelMaker.h"
#include "tools/SoakChecker.h"
#include "tools/SoakGame.h"

namespace {

class SoakTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { toolstest::prepare(); }

    bool mentions(const std::vector<std::string>& problems, const std::string& words) {
        for (const std::string& p : problems) {
            if (p.find(words) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(SoakTest, ASoundBoardKeepsEveryRuleAndBrokenOnesAreNamed) {
    CoreStage stage;
    stage.startWithLine(toolstest::fixtureLine("two-rows.line"), 1);
    ASSERT_TRUE(stage.waitForPlayer(true));
    BoardCore& board = stage.core();
    EXPECT_TRUE(SoakChecker::check(board).empty()) << testing::PrintToString(SoakChecker::check(board));

    // A second live gem in (0,1), and one in the hole at (1,7).
    board.insertPiece(0, 1, BLOCK_GEM, 3, MAGIC_NONE);
    board.insertPiece(1, 7, BLOCK_GEM, 3, MAGIC_NONE);
    const std::vector<std::string> problems = SoakChecker::check(board);
    EXPECT_TRUE(mentions(problems, "two live pieces share cell 0,1")) << testing::PrintToString(problems);
    EXPECT_TRUE(mentions(problems, "outside the board cells at 1,7")) << testing::PrintToString(problems);
}

TEST_F(SoakTest, MadeLevelLinesPassTheCheckerAndRepeatForASeed) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Utils::setRandomSeed(seed);
        const std::string line = RandomLevelMaker::make(100);
        ASSERT_FALSE(line.empty()) << "seed " << seed;
        EXPECT_TRUE(LevelLineChecker::check(line).empty()) << line;
        Utils::setRandomSeed(seed);
        EXPECT_EQ(RandomLevelMaker::make(100), line);
    }
}

// Built-in and made levels, with and without a rewarded video: no rule is ever broken.
TEST_F(SoakTest, ShortSoakGamesBreakNoRule) {
    int moves = 0;
    for (int game = 0; game < 8; ++game) {
        const SoakResult result = SoakGame::play(game, 2026);
        EXPECT_TRUE(result.problems.empty()) << result.level << "\n"
                                             << testing::PrintToString(result.problems);
        moves += result.moves;
    }
    EXPECT_GT(moves, 0);
}

// Workers take games in turn, so a game must play the same whatever was played before it.
TEST_F(SoakTest, AGamePlaysTheSameWhateverWasPlayedBeforeIt) {
    for (int game : {2, 3}) {
        SCOPED_TRACE(game);
        const SoakResult alone = SoakGame::play(game, 2026);
        SoakGame::play(game + 2, 2026);
        Utils::setRandomSeed(7);
        const SoakResult again = SoakGame::play(game, 2026);
        EXPECT_EQ(again.moves, alone.moves);
        EXPECT_EQ(again.accepted, alone.accepted);
    }
}

}  // namespace
