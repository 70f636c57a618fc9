// The bot's picture of the rules against the real play field, and its choices on small boards.
#include <algorithm>

#include "ToolsSupport.h"
#include "board/core/BoardCore.h"
#include "tools/AutoplayBot.h"
#include "tools/AutoplayGame.h"
#include "tools/CoreStage.h"

namespace {

class AutoplayBotTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { toolstest::prepare(); }
};

// A board from rows of tokens, top row first, bottom rows filled from row 0:
// 1..6 gem, r/c/x after a digit a row/column/cross special, W wild card, S stone, T treasure,
// L after a token an iron lock (the piece cannot move), _ empty cell, . hole. Cells of rows not
// given are holes, but for a corner in the top rows that always offers a move, so the board is
// handed to the player as it is.
BoardCore board(const std::vector<std::string>& rows, std::vector<int> goals = {1, 10}) {
    BoardSetup setup;
    setup.level = 1;
    setup.moves = 10;
    setup.gemColours = 6;
    setup.goals = std::move(goals);
    auto put = [&](int row, int col, const std::string& t) {
        BoardSetupCell& cell = setup.cells[row * 9 + col];
        if (t == ".") return;
        cell.available = true;
        cell.hasRecord = true;
        cell.baseType = BLOCK_NONE;
        if (t == "_") return;
        if (std::isdigit(static_cast<unsigned char>(t[0]))) {
            cell.baseType = BLOCK_GEM;
            cell.typeId = t[0] - '0';
            if (t.size() > 1 && t[1] != 'L')
                cell.magicType = t[1] == 'r' ? MAGIC_ROW : t[1] == 'c' ? MAGIC_COL : MAGIC_CROSS;
        } else if (t[0] == 'W') {
            cell.baseType = BLOCK_GEM;
            cell.typeId = 1;
            cell.magicType = MAGIC_WILDCARD;
        } else {
            cell.baseType = t[0] == 'S' ? BLOCK_STONE : BLOCK_SYMBOL;
        }
        if (t.back() == 'L') cell.covers.push_back(CoverInfo{COVER_IRON, 1, row, col});
    };
    const int count = static_cast<int>(rows.size());
    for (int k = 0; k < count; ++k) {
        std::istringstream tokens(rows[k]);
        std::string t;
        for (int col = 0; col < 9 && tokens >> t; ++col) put(count - 1 - k, col, t);
    }
    const char* corner[2][3] = {{"6", "6", "4"}, {"4", "4", "6"}};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) put(7 + r, 6 + c, corner[r][c]);
    }
    BoardCore core;
    core.start(setup);
    return core;
}

// The same pieces in the same cells as on a board that has been played, on a board just started.
BoardCore afresh(const BoardCore& played) {
    BoardSetup setup = played.setup();
    for (int cell = 0; cell < BoardSetup::kCellCount; ++cell) {
        BoardSetupCell& c = setup.cells[cell];
        if (!c.available) continue;
        const int id = played.getBlockOfAnyState(cell / 9, cell % 9);
        c.baseType = id < 0 ? BLOCK_NONE : played.piece(id).baseType;
        c.typeId = id < 0 ? 0 : played.piece(id).typeId;
        c.magicType = id < 0 ? MAGIC_NONE : played.piece(id).magicType;
        c.covers.clear();
    }
    BoardCore core;
    core.start(setup);
    return core;
}

TEST_F(AutoplayBotTest, KnowsWhichSwapsTheGameTakes) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        SwapMove move;
        bool accepted;
    };
    const Case cases[] = {
        {"line of three", {"2 1 3", "1 2 1"}, {0, 1, SwapDirection::Up}, true},
        {"no line", {"2 3 4", "1 2 1"}, {0, 1, SwapDirection::Up}, false},
        {"wild card with a gem", {"3 4 5", "W 2 1"}, {0, 0, SwapDirection::Right}, true},
        {"wild card with a stone", {"3 4 5", "W S 1"}, {0, 0, SwapDirection::Right}, false},
        {"two line specials", {"3 4 5", "1r 2c 1"}, {0, 0, SwapDirection::Right}, true},
        {"a locked piece does not move", {"2 1L 3", "1 2 1"}, {0, 1, SwapDirection::Up}, false},
        {"towards an empty cell", {"2 _ 3", "1 2 1"}, {0, 1, SwapDirection::Up}, false},
        {"a treasure between gems", {"2 T 3", "1 2 1"}, {0, 1, SwapDirection::Up}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutoplayBot::evaluate(board(c.rows), c.move).accepted, c.accepted) << c.name;
    }
}

TEST_F(AutoplayBotTest, PrefersGoalGemsSpecialsAndTreasuresComingDown) {
    // Two lines to choose from: colour 1 is the goal, colour 2 is not.
    const BoardCore colours = board({"3 1 4 5 2 3", "1 3 1 2 4 2"});
    EXPECT_EQ(AutoplayBot::choose(colours), (SwapMove{0, 1, SwapDirection::Up}));
    // A line of four (a special) is worth more than a line of three of the same colour.
    const BoardCore four = board({"3 2 5 2 4 2 1 2 4", "2 3 2 2 1 4 2 3 5"});
    EXPECT_EQ(AutoplayBot::choose(four), (SwapMove{0, 1, SwapDirection::Up}));
    // Bring-down: clearing the line under the treasure beats a line elsewhere.
    const BoardCore treasure = board({"5 T 4 3 2 4", "3 2 3 4 5 2", "1 3 1 2 4 2"}, {1002, 1});
    EXPECT_EQ(AutoplayBot::choose(treasure), (SwapMove{0, 1, SwapDirection::Up}));
}

// A board that has lost more than half of its pieces numbers the rest afresh at its next swap, the
// bot's trial on a copy too; the bot still reads what the swap does to each piece, treasures too.
TEST_F(AutoplayBotTest, ValuesSwapsAlikeHoweverTheBoardNumbersItsPieces) {
    // Colour 1 fills two thirds of the cells: the wild card's swap clears it, the treasure comes down.
    BoardCore played =
        board({"3 1 2 1 T 3", "2 1 1 3 1 1", "1 3 1 1 2 1", "1 1 2 1 1 3", "2 1 1 3 1 1", "3 W 1 1 2 1"},
              {1002, 1});
    ASSERT_TRUE(played.swap(0, 1, 0, 2));
    ASSERT_TRUE(played.settle(false, 30.0));
    ASSERT_EQ(played.ending(), BoardCore::Ending::None);
    BoardCore probe = played;
    probe.setRecordEvents(true);
    ASSERT_TRUE(probe.swap(7, 8, 8, 8));
    ASSERT_TRUE(std::ranges::any_of(probe.events(), [](const BoardEvent& e) {
        return e.kind == BoardEventKind::Renumbered;
    })) << "the board's next swap renumbers its pieces";

    const BoardCore fresh = afresh(played);
    const std::vector<SwapMove> swaps = AutoplayBot::candidateSwaps(played);
    ASSERT_EQ(AutoplayBot::candidateSwaps(fresh), swaps);
    for (const SwapMove& move : swaps) {
        const AutoplayBot::Evaluation seen = AutoplayBot::evaluate(played, move);
        const AutoplayBot::Evaluation first = AutoplayBot::evaluate(fresh, move);
        EXPECT_EQ(seen.accepted, first.accepted) << move.text();
        EXPECT_EQ(seen.value, first.value) << move.text();
    }
}

// On real boards of the built-in levels, the bot calls every swap as the play field decides it.
TEST_F(AutoplayBotTest, AgreesWithThePlayFieldOnEverySwapOfRealBoards) {
    for (const auto& [level, seed] : std::vector<std::pair<int, uint32_t>>{{1, 5}, {13, 9}, {42, 3}}) {
        CoreStage stage;
        stage.start(level, seed);
        ASSERT_TRUE(stage.waitForPlayer(false));
        const BoardCore& seen = stage.core();
        for (const SwapMove& move : AutoplayBot::candidateSwaps(seen)) {
            HeadlessStage fresh;
            fresh.start(level, seed);
            ASSERT_TRUE(fresh.waitForPlayer(false));
            const HeadlessStage::SwapResult result = fresh.swap(move, false);
            ASSERT_TRUE(result.settled) << "level " << level << " " << move.text();
            EXPECT_EQ(AutoplayBot::evaluate(seen, move).accepted, result.accepted)
                << "level " << level << " seed " << seed << " swap " << move.text();
        }
    }
}

TEST_F(AutoplayBotTest, AGameIsTheSameForTheSameSeedAndEndsInADialog) {
    const GameResult first = AutoplayGame::play(1, 0, 42);
    const GameResult again = AutoplayGame::play(1, 0, 42);
    EXPECT_TRUE(first.settled);
    EXPECT_TRUE(first.won);
    EXPECT_EQ(first.stars, 3);
    EXPECT_GE(first.movesLeftAtWin, 0);
    EXPECT_GT(first.swaps, 0);
    EXPECT_EQ(first.score, again.score);
    EXPECT_EQ(first.swaps, again.swaps);
    EXPECT_EQ(first.gameSeconds, again.gameSeconds);
    // Nor on the games played before it in the same process (the level starts counted by the
    // profile): a worker of --jobs plays any share of the series.
    for (int level = 2; level <= 8; ++level) AutoplayGame::play(level, 0, 42);
    auto withoutTiming = [](GameResult r) {
        r.millis = 0.0;
        return r.toLine();
    };
    EXPECT_EQ(withoutTiming(AutoplayGame::play(1, 0, 42)), withoutTiming(first));
    // The game's seed depends on the run seed, the level and the game, not on who plays it.
    EXPECT_EQ(AutoplayGame::gameSeed(42, 1, 0), first.seed);
    EXPECT_NE(AutoplayGame::gameSeed(42, 1, 1), first.seed);
    EXPECT_NE(AutoplayGame::gameSeed(42, 2, 0), first.seed);
    GameResult back;
    ASSERT_TRUE(GameResult::fromLine(first.toLine(), back));
    EXPECT_EQ(back.toLine(), first.toLine());
    EXPECT_FALSE(GameResult::fromLine("1 2 three", back));
}

}  // namespace
