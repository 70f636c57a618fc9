// The figures of a series of games and the worker processes that play them.
#include <csignal>

#include "ToolsSupport.h"
#include "tools/LevelStats.h"
#include "tools/WorkerPool.h"

namespace {

// A lost game gets -1 for the moves left, whatever the caller passes, but keeps the stars it was
// given.
GameResult game(bool won, int stars, int score, int movesLeft, int rearrangements = 0) {
    GameResult g;
    g.level = 4;
    g.won = won;
    g.stars = stars;
    g.score = score;
    g.movesLeftAtWin = won ? movesLeft : -1;
    g.rearrangements = rearrangements;
    return g;
}

TEST(LevelStatsTest, WilsonIntervalAtTheEdgesAndInTheMiddle) {
    struct Case {
        int wins, games;
        double low, high;
    };
    // With no win in 10 games the upper end is z² / (n + z²) = 3.8416 / 13.8416 = 0.2775 for z =
    // 1.96, the 95 % interval; 10 of 10 mirrors it. No games at all must give the full range 0 to
    // 1, not a division by zero.
    const Case cases[] = {
        {0, 10, 0.0, 0.2775}, {10, 10, 0.7225, 1.0}, {5, 10, 0.2366, 0.7634}, {0, 0, 0.0, 1.0}};
    for (const Case& c : cases) {
        // Starting outside 0..1 makes a bound that was never written fail the check.
        double low = -1, high = -1;
        LevelStats::wilson(c.wins, c.games, low, high);
        EXPECT_NEAR(low, c.low, 1e-4) << c.wins << "/" << c.games;
        EXPECT_NEAR(high, c.high, 1e-4) << c.wins << "/" << c.games;
    }
}

TEST(LevelStatsTest, SumsUpOneLevelsGames) {
    std::vector<GameResult> games;
    for (int i = 0; i < 40; ++i) games.push_back(game(true, 3, 100, i));  // moves left 0..39
    for (int i = 0; i < 10; ++i) games.push_back(game(false, 2, 50, 0, 1));
    // A game of another level among the rest: if it were counted, the number of games and the mean
    // score below would both be off.
    GameResult other = game(true, 3, 999, 99);
    other.level = 5;
    games.push_back(other);
    const LevelStats s = LevelStats::of(4, games);
    EXPECT_EQ(s.games, 50);
    EXPECT_EQ(s.wins, 40);
    EXPECT_DOUBLE_EQ(s.winRate, 0.8);
    EXPECT_EQ(s.stars[0], 10);  // a lost game has no stars, whatever the gauge showed
    EXPECT_EQ(s.stars[3], 40);
    // (40 * 100 + 10 * 50) / 50 games = 90; the ten lost games with one rearrangement each give 10
    // / 50 = 0.2.
    EXPECT_DOUBLE_EQ(s.meanScore, 90.0);
    EXPECT_DOUBLE_EQ(s.rearrangementsPerGame, 0.2);
    // The best 5 % of 40 wins are the two with 39 and 38 moves left.
    EXPECT_EQ(s.bestMovesLeft, 38);
    // Without a win there is no best game to take moves from, and -1 says so.
    EXPECT_EQ(LevelStats::of(4, {game(false, 0, 0, 0)}).bestMovesLeft, -1);
}

TEST(WorkerPoolTest, AnswersComeBackInItemOrderWhateverTheWorkers) {
    std::vector<std::string> failures;
    const auto work = [](int item) { return "item " + std::to_string(item * item) + "\nsecond line"; };
    const std::vector<std::string> one = WorkerPool::run(1, 9, work, failures);
    const std::vector<std::string> four = WorkerPool::run(4, 9, work, failures);
    EXPECT_TRUE(failures.empty()) << testing::PrintToString(failures);
    ASSERT_EQ(four.size(), 9u);
    EXPECT_EQ(four[8], "item 64 second line");  // one line per answer
    // The single-worker answer is expected to keep its line break, so it is cut there and the
    // second line joined on with a space before the two are compared.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(four[i], one[i].substr(0, one[i].find('\n')) + " second line");
}

TEST(WorkerPoolTest, AWorkerThatDiesIsReportedAndTheOthersStillAnswer) {
    std::vector<std::string> failures;
    const std::vector<std::string> answers = WorkerPool::run(
        3, 6,
        [](int item) {
            // SIGKILL cannot be caught, so the process ends before it can answer item 4. The work
            // therefore has to run outside the test's own process.
            if (item == 4) std::raise(SIGKILL);
            return std::to_string(item);
        },
        failures);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("signal"), std::string::npos) << failures[0];
    EXPECT_EQ(answers[0], "0");
    EXPECT_EQ(answers[3], "3");
    EXPECT_EQ(answers[2], "2");
    // The lost item keeps its place as an empty string, so the index of an answer still equals its
    // item.
    EXPECT_TRUE(answers[4].empty());
}

}  // namespace
