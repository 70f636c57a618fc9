// Possible moves, goals and the end of a level on the board core: hints and rearranging, what a
// destroyed piece counts for and when, the win with its move bonus, the loss, and granted moves.
#include "CoreBoard.h"

namespace coretest {
namespace {

std::vector<std::pair<int, int>> cellsOf(const BoardCore& core, const std::vector<int>& ids) {
    std::vector<std::pair<int, int>> cells;
    for (int id : ids) cells.push_back({core.piece(id).row, core.piece(id).col});
    return cells;
}

int gemsOfColour(const BoardCore& core, int colour) {
    int n = 0;
    for (int id : core.order()) n += core.piece(id).isGem() && core.piece(id).getTypeID() == colour ? 1 : 0;
    return n;
}

TEST(BoardCoreEndTest, BoardsWithoutAMoveAreRearrangedRecolouredOrHandedBack) {
    // A ready-made line is rearranged away: the same gems, moved.
    LevelRecipe ready;
    ready.rows = {"2 3 1 5 3 2 4 1 2", "1 1 1 4 3 4 4 5 4"};
    CoreBoard rearranged(ready, 1, false);
    EXPECT_TRUE(rearranged.core.getAllMatchList().empty()) << rearranged.dump();
    EXPECT_FALSE(rearranged.core.getHintPieces().empty());
    EXPECT_EQ(gemsOfColour(rearranged.core, 1), 5);
    EXPECT_EQ(rearranged.eventsOf(BoardEventKind::Shuffled).size(), 1u);

    // Six gems of six colours: no arrangement has a move. The movable gems get fresh colours from
    // the level's three, chosen so that a move exists and no line does.
    LevelRecipe six;
    six.colours = 3;
    six.rows = {"1 2 3", "4 5 6"};
    CoreBoard recoloured(six, 1, false);
    EXPECT_TRUE(recoloured.core.getAllMatchList().empty()) << recoloured.dump();
    EXPECT_FALSE(recoloured.core.getHintPieces().empty()) << recoloured.dump();
    EXPECT_TRUE(recoloured.core.isUserOpEnabled());
    EXPECT_GE(recoloured.logCount("NO ARRANGEMENT OFFERED A MOVE"), 1);
    for (int id : recoloured.core.order()) EXPECT_LE(recoloured.core.piece(id).getTypeID(), 3);

    // Nothing can move: the board is handed back as it is, with the log line.
    LevelRecipe stuck;
    stuck.rows = {"S C S", "C S C"};
    CoreBoard still(stuck, 1, false);
    EXPECT_TRUE(still.core.isUserOpEnabled());
    EXPECT_TRUE(still.core.getHintPieces().empty());
    EXPECT_EQ(still.logCount("NO POSSIBLE MOVE, NOTHING CAN CHANGE ITS POSITION...BUG!"), 1);
}

// A move that leaves no possible move: the board is rearranged with its 2.5 s animation and handed
// back when that is over (here no arrangement of three gems in a row can help: it is handed back
// as it is, with the log line).
TEST(BoardCoreEndTest, RearrangementDuringPlayHandsTheBoardBackAfterTwoAndAHalfSeconds) {
    LevelRecipe recipe;
    recipe.moves = 5;
    recipe.collect = "6,5";
    recipe.rows = {"2 3 1", "1 1 2"};
    CoreBoard board(recipe);
    ASSERT_TRUE(board.core.swap(0, 2, 1, 2));
    int shuffledAt = -1;
    for (int frame = 0; frame < 600 && shuffledAt < 0; ++frame) {
        board.frame();
        for (const BoardEvent& e : board.core.events()) {
            if (e.kind == BoardEventKind::Shuffled) {
                shuffledAt = frame;
                EXPECT_FLOAT_EQ(e.f, 2.5f);
            }
        }
    }
    ASSERT_GE(shuffledAt, 0) << board.dump();
    EXPECT_FALSE(board.core.isUserOpEnabled());
    board.step(2.4f);
    EXPECT_FALSE(board.core.isUserOpEnabled());
    board.step(0.2f);
    EXPECT_TRUE(board.core.isWaitingForPlayer(false));
    EXPECT_EQ(board.logCount("NO POSSIBLE MOVE CAN BE MADE ON THIS BOARD"), 1);
}

TEST(BoardCoreEndTest, HintSearchOrder) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::pair<int, int>> hint;  // cells in hint order; (-1, -1): any neighbour
    } cases[] = {
        // A wild card next to a movable gem comes before any pair.
        {"wild card first", {"1 1 2 1", "3 W 4 5"}, {{0, 1}, {-1, -1}}},
        // X X Y X: the pair and the third X.
        {"pair completion", {"1 1 2 1", "3 4 5 3"}, {{1, 0}, {1, 1}, {1, 3}}},
        // X Y X with X above Y: the gap step.
        {"gap", {". 1 . .", "1 2 1 3"}, {{0, 0}, {0, 2}, {1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRecipe recipe;
        recipe.rows = c.rows;
        CoreBoard board(recipe, 1, false);
        const auto hint = cellsOf(board.core, board.core.getHintPieces());
        ASSERT_EQ(hint.size(), c.hint.size()) << board.dump();
        for (size_t i = 0; i < hint.size(); ++i) {
            if (c.hint[i].first < 0) continue;
            EXPECT_EQ(hint[i], c.hint[i]);
        }
    }
}

TEST(BoardCoreEndTest, SpecialCountsForItsColourAndForItsKindWhenThatIsAGoal) {
    for (const char* goals : {"1,10,2,10", "1,10,3003,2"}) {
        SCOPED_TRACE(goals);
        // The row special at (0, 1) goes with the line of column 1.
        LevelRecipe recipe;
        recipe.collect = goals;
        recipe.rows = {"2 1 3 5 3 . . . .", "1 3 1 4 2 . . . .", "2 1r 4 2 3 4 4 5 4"};
        CoreBoard board(recipe);
        ASSERT_TRUE(board.swipe(1, 0, 1, 1));
        const bool kindIsGoal = std::string(goals).find("3003") != std::string::npos;
        int specialIcons = 0;
        for (const BoardEvent& e : board.eventsOf(BoardEventKind::GoalIconSent))
            specialIcons += e.a == 3003 ? 1 : 0;
        EXPECT_EQ(specialIcons, kindIsGoal ? 1 : 0);
        if (kindIsGoal) {
            EXPECT_EQ(board.core.getCurrentNeed(3003), 1);
        }
    }
}

// The goal counts the moment a piece is destroyed (and goes on past zero on the goal display);
// the icons of one match arrive 0.11 s apart.
TEST(BoardCoreEndTest, GoalsCountOnDestructionAndTheirIconsArriveApart) {
    LevelRecipe recipe;
    recipe.collect = "3,3";
    recipe.rows = {"3 5 3 2 2 . . . .", "W 3 2 1 3 4 4 5 4"};
    CoreBoard board(recipe);
    ASSERT_TRUE(board.core.swap(0, 0, 0, 1));  // the wild card clears four colour-3 gems
    for (int frame = 0; frame < 120 && !board.core.isGoalReached(); ++frame) board.frame();
    EXPECT_TRUE(board.core.isGoalReached());
    EXPECT_TRUE(board.core.hasFlyingIcon());  // reached before the icons arrive
    EXPECT_EQ(board.core.getCurrentNeed(3), 0);
    std::vector<double> arrivals;
    for (int frame = 0; frame < 300 && arrivals.size() < 4; ++frame) {
        board.frame();
        for (const BoardEvent& e : board.core.events()) {
            if (e.kind == BoardEventKind::GoalIconArrived) arrivals.push_back(board.core.now());
        }
    }
    ASSERT_EQ(arrivals.size(), 4u);
    EXPECT_EQ(board.core.getCollectList().at(0), 4);
    for (size_t i = 1; i < arrivals.size(); ++i) EXPECT_NEAR(arrivals[i] - arrivals[i - 1], 0.11, 0.02);
}

TEST(BoardCoreEndTest, BubbleLevelCountsATileOnceItsLastStrengthBreaks) {
    LevelRecipe recipe;
    recipe.type = 1;
    recipe.collect = "";
    recipe.rows = {"4 5 o3 2 5 . . . .", "2 3 1 5 3 . . . .", "o1 1 2 4 3 4 4 5 4"};
    CoreBoard board(recipe);
    ASSERT_EQ(board.core.getCurrentNeed(4003), 2);
    ASSERT_TRUE(board.swipe(0, 2, 1, 2));
    EXPECT_EQ(board.core.getCurrentNeed(4003), 1);
}

// Swapping (0, 2) with (1, 2) lines up three colour-1 gems; three plain gems are left after.
LevelRecipe smallBoard(int moves, const char* goals) {
    LevelRecipe recipe;
    recipe.moves = moves;
    recipe.collect = goals;
    recipe.rows = {"2 3 1", "1 1 2"};
    return recipe;
}

// Steps until the level ends; false after `limit` seconds.
bool playToTheEnd(CoreBoard& board, float limit = 20.0f) {
    for (float t = 0.0f; t < limit && board.core.ending() == BoardCore::Ending::None; t += CoreBoard::kFrame)
        board.frame();
    return board.core.ending() != BoardCore::Ending::None;
}

TEST(BoardCoreEndTest, WinTurnsMovesLeftIntoSpecialsThenEnds) {
    CoreBoard board(smallBoard(6, "1,3"));
    ASSERT_TRUE(board.core.swap(0, 2, 1, 2));
    ASSERT_TRUE(playToTheEnd(board)) << board.dump();
    EXPECT_EQ(board.core.ending(), BoardCore::Ending::Complete);
    EXPECT_EQ(board.eventsOf(BoardEventKind::LevelWon).size(), 1u);
    // Three plain gems are left: three lasers run the counter down from 5 to 2, the two moves
    // left over score 5 points each, and the specials fire.
    EXPECT_EQ(board.eventsOf(BoardEventKind::BonusLaser).size(), 3u);
    std::vector<int> moves;
    for (const BoardEvent& e : board.eventsOf(BoardEventKind::MovesChanged)) moves.push_back(e.a);
    EXPECT_EQ(moves, (std::vector<int>{5, 4, 3, 2, 0}));
    EXPECT_GE(board.core.getScore(), 30 + 2 * 5 + 3 * 30);
    EXPECT_EQ(board.logCount("LEVEL COMPLETE!"), 1);
}

TEST(BoardCoreEndTest, WinWithTheLastMoveAndNoSpecialsEndsAtOnce) {
    CoreBoard board(smallBoard(1, "1,3"));
    ASSERT_TRUE(board.core.swap(0, 2, 1, 2));
    ASSERT_TRUE(playToTheEnd(board));
    EXPECT_EQ(board.core.ending(), BoardCore::Ending::Complete);
    EXPECT_EQ(board.core.getScore(), 30);  // no laser, no move score
    EXPECT_TRUE(board.eventsOf(BoardEventKind::BonusLaser).empty());
}

// Out of moves: the level fails, or with a rewarded video ready it waits for the player to watch
// one; moves granted then hand the board back.
TEST(BoardCoreEndTest, LossFailsOrWaitsForAVideoWhoseMovesPlayOn) {
    for (const bool video : {false, true}) {
        SCOPED_TRACE(video ? "video ready" : "no video");
        CoreBoard board(smallBoard(1, "6,5"));
        board.core.setRewardedVideoReady(video);
        ASSERT_TRUE(board.core.swap(0, 2, 1, 2));
        ASSERT_TRUE(playToTheEnd(board));
        EXPECT_EQ(board.core.getMovesLeft(), 0);
        EXPECT_FALSE(board.core.isUserOpEnabled());
        if (!video) {
            EXPECT_EQ(board.core.ending(), BoardCore::Ending::Failed);
            continue;
        }
        ASSERT_EQ(board.core.ending(), BoardCore::Ending::OutOfMoves);
        board.core.addMoves(5);
        EXPECT_EQ(board.core.getMovesLeft(), 5);
        EXPECT_EQ(board.core.ending(), BoardCore::Ending::None);
        ASSERT_TRUE(board.settle(3.0f));  // a rearrangement, when needed, takes 2.5 s
        EXPECT_TRUE(board.core.isWaitingForPlayer(false));
    }
}

TEST(BoardCoreEndTest, MovesGrantedWhileTheLossIsAnnouncedHandTheBoardBackOnce) {
    // The last move leaves "2 3 2" in row 0 under "3 2 4": swapping (0, 1) with (1, 1) is a move,
    // and the tall columns make its fall outlast the rest of the loss delay.
    LevelRecipe recipe;
    recipe.moves = 1;
    recipe.collect = "6,5";
    recipe.rows = {"4 5 4 2 5", "5 4 5 5 3", "4 5 4 2 5", "5 4 5 5 3", "3 2 4 2 5", "2 3 1 5 3", "1 1 2 4 3"};
    CoreBoard board(recipe);
    ASSERT_TRUE(board.core.swap(0, 2, 1, 2));
    board.step(0.2f);  // past the swap check
    for (int frame = 0; frame < 600 && (board.core.isDropScheduleOn() || board.core.hasDeadObject()); ++frame)
        board.frame();
    board.step(0.22f);  // the end check has declared the loss; the failure handling is 1 s away
    ASSERT_FALSE(board.core.isUserOpEnabled());
    board.core.addMoves(3);
    ASSERT_TRUE(board.core.isUserOpEnabled()) << board.dump();
    board.step(0.5f);
    ASSERT_TRUE(board.core.swap(0, 1, 1, 1));
    // The delayed failure handling must not hand the board to the player again mid-fall.
    bool inputWhileFalling = false;
    for (int frame = 0; frame < 90; ++frame) {
        board.frame();
        inputWhileFalling =
            inputWhileFalling || (board.core.isDropScheduleOn() && board.core.isUserOpEnabled());
    }
    EXPECT_FALSE(inputWhileFalling) << board.dump();
    ASSERT_TRUE(board.settle()) << board.dump();
    EXPECT_TRUE(board.core.isUserOpEnabled());
    EXPECT_EQ(board.core.getMovesLeft(), 2);
    EXPECT_EQ(board.core.ending(), BoardCore::Ending::None);
}

TEST(BoardCoreEndTest, MovesGrantedWhileTheEndCheckWaitsForIconsKeepTheBoardInPlay) {
    // The last move destroys three goal gems; moves arrive while their icons still fly.
    CoreBoard board(smallBoard(1, "1,5"));
    ASSERT_TRUE(board.core.swap(0, 2, 1, 2));
    board.step(0.2f);  // past the swap check
    for (int frame = 0; frame < 600 && (board.core.isDropScheduleOn() || board.core.hasDeadObject()); ++frame)
        board.frame();
    ASSERT_TRUE(board.core.hasFlyingIcon());
    board.core.addMoves(2);
    board.step(4.0f);  // the icons arrive; the end check must not declare the level lost
    EXPECT_TRUE(board.core.isWaitingForPlayer(false)) << board.dump();
    EXPECT_EQ(board.core.getMovesLeft(), 2);
    EXPECT_EQ(board.core.ending(), BoardCore::Ending::None);
}

}  // namespace
}  // namespace coretest
