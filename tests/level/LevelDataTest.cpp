/*
 * Checks how a whole level line becomes a LevelData: the single numbers, the 81 cell records, the
 * fill and drop lists and the goal. Reading is lenient, since a bad entry is skipped with a
 * sentence in getParseProblems and the rest of the line still counts. Numbers are kept as read,
 * without a range check. Within one line, repeated list keys and repeated cells add to what is
 * there, whereas a new parse on the same object starts over.
 */
#include <gtest/gtest.h>

#include "level/LevelData.h"

namespace {

// A small board: a 3 x 2 block in rows 0-1, columns 3-5, with a bird, a stone and a bubble.
const std::string kSmallLine =
    "LEVEL:4<>MOVE:9<>GEM:4<>STONE:0<>TYPE:3<>COLLECT:1004,1<>POSITIONS:3=0,1004;4=0,1003;"
    "5=4003_1,1001_0_3001;12=0,1001_2_3002;13=0,1001_0_3001;14=0,1000<>FILLFROM:12,13,14<>DROPTO:3,4,5";

// Bad entries do not stop the parse, so the caller gets a usable record either way and has to look
// at getParseProblems itself.
LevelData parsed(const std::string& line) {
    LevelData data;
    data.parseLineQuietly(line);
    return data;
}

TEST(LevelData, ReadsEveryFieldOfALine) {
    const LevelData data = parsed(kSmallLine);
    EXPECT_TRUE(data.getParseProblems().empty());
    EXPECT_EQ(data.getLevel(), 4);
    EXPECT_EQ(data.getMoves(), 9);
    EXPECT_EQ(data.getGemColor(), 4);
    EXPECT_FALSE(data.hasStone());
    EXPECT_EQ(data.getLevelType(), LEVEL_TYPE_BREAK_EGG);
    // The top row is the highest row with a listed cell. Row 0 is the bottom one, and cells 12 to
    // 14 lie in row 12 / 9 = 1.
    EXPECT_EQ(data.getTopRow(), 1);
    EXPECT_EQ(data.getEggCount(), 1);
    EXPECT_EQ(data.getStoneCount(), 1);
    EXPECT_EQ(data.getGroundBubbleCount(), 1);
    EXPECT_EQ(data.getGroundIceCount(), 0);
    EXPECT_EQ(data.getFillPositions(), (std::vector<CellPoint>{{1, 3}, {1, 4}, {1, 5}}));
    EXPECT_EQ(data.getDropPositions(), (std::vector<CellPoint>{{0, 3}, {0, 4}, {0, 5}}));
    // The lookup goes by column: column 4 is fed from cell 13 in row 1, while column 0 has no fill
    // cell and gives -1.
    EXPECT_EQ(data.getFillRowOf(4), 1);
    EXPECT_EQ(data.getFillRowOf(0), -1);
    EXPECT_TRUE(data.isDropPosition(0, 5));
    EXPECT_FALSE(data.isDropPosition(1, 5));

    const auto grids = data.getGridInfo();
    ASSERT_EQ(grids.size(), 81u);
    for (int hash = 0; hash < 81; ++hash) {
        EXPECT_EQ(grids[hash]->getGridHash(), hash);
        // Cell 14 holds 1000, yet it belongs to the board like the others. What makes a cell
        // non-empty is a config string that could be read, not the piece in it.
        const bool board = hash == 3 || hash == 4 || hash == 5 || hash == 12 || hash == 13 || hash == 14;
        EXPECT_EQ(grids[hash]->isEmpty(), !board) << hash;
        EXPECT_EQ(data.isSlotAvailable(hash / 9, hash % 9), board) << hash;
    }
    EXPECT_EQ(data.getGridByPos(12)->getBlockData().magicType, 3002);
    EXPECT_EQ(data.getGridByPos(1, 3)->getBlockData().typeId, 2);
    // The hash runs from 0 to 80. Anything outside gives a null pointer instead of a neighbouring
    // record, so callers with computed positions must test the result.
    EXPECT_EQ(data.getGridByPos(81), nullptr);
    EXPECT_EQ(data.getGridByPos(-1), nullptr);
    EXPECT_EQ(data.getGridByPos(9, 0), nullptr);
    EXPECT_EQ(data.getGridByPos(0, -1), nullptr);
    EXPECT_FALSE(data.isSlotAvailable(-1, 3));
}

TEST(LevelData, NumbersAreStoredAsRead) {
    struct Case {
        const char* line;
        int level, moves, gems, type;
        bool stone;
    };
    // Out-of-range values such as TYPE:9 or MOVE:-3 are stored unchanged, and any STONE number but
    // 0 turns stones on. "12abc" reads as 12 and "x" as 0. In the line with two LEVEL items, the
    // second has no value and so leaves the 7 in place.
    const Case cases[] = {
        {"STONE:5", 0, 0, 0, 0, true},
        {"MOVE:0<>STONE:0", 0, 0, 0, 0, false},
        {"TYPE:9<>GEM:12<>MOVE:-3", 0, -3, 12, 9, false},
        {"LEVEL:x<>MOVE:12abc<>GEM:<>TYPE", 0, 12, 0, 0, false},
        // Keys come in any order; "<" and ">" each split, ":" alone gives no value.
        {"MOVE:20>LEVEL:7<<TYPE:4<>LEVEL:", 7, 20, 0, 4, false},
        {"", 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const LevelData data = parsed(c.line);
        EXPECT_EQ(data.getLevel(), c.level) << c.line;
        EXPECT_EQ(data.getMoves(), c.moves) << c.line;
        EXPECT_EQ(data.getGemColor(), c.gems) << c.line;
        EXPECT_EQ(static_cast<int>(data.getLevelType()), c.type) << c.line;
        EXPECT_EQ(data.hasStone(), c.stone) << c.line;
        EXPECT_EQ(data.getTopRow(), 0) << c.line;
        EXPECT_EQ(data.getGridInfo().size(), 81u) << c.line;
    }
}

TEST(LevelData, CollectionInfoFollowsTheGoalType) {
    const std::string board =
        "<>COLLECT:1,25,1003,30<>POSITIONS:0=4003_1,1004;1=0,1003;2=4002_1,1003;3=4003_1,1004;"
        "4=0,1004;80=0,1001_0_3001";
    struct Case {
        int type;
        std::vector<int> expected;
    };
    // Types 0 and 4 return the COLLECT list as written. Types 1, 2, 3 and 5 ignore it and count
    // cells on the board: 4003 lies at cells 0 and 3, 4002 at 2, 1004 at 0, 3 and 4, and 1003 at 1
    // and 2. Other types give an empty list.
    const Case cases[] = {
        {0, {1, 25, 1003, 30}}, {1, {4003, 2}}, {2, {4002, 1}}, {3, {1004, 3}}, {4, {1, 25, 1003, 30}},
        {5, {1003, 2}},         {6, {}},        {7, {}},        {-1, {}},
    };
    for (const Case& c : cases) {
        const LevelData data = parsed("TYPE:" + std::to_string(c.type) + board);
        EXPECT_EQ(data.getCollectionInfo(), c.expected) << "type " << c.type;
    }
}

TEST(LevelData, ListsGrowWhenAKeyComesTwice) {
    const LevelData data =
        parsed("COLLECT:1,5<>COLLECT:2,6<>TYPE:0<>FILLFROM:9<>FILLFROM:10,9<>DROPTO:0<>DROPTO:0");
    EXPECT_EQ(data.getCollectionInfo(), (std::vector<int>{1, 5, 2, 6}));
    // Duplicates stay in the list: 9 from the first key, then 10 and 9 from the second, make three
    // points, with 9 = row 1, column 0.
    EXPECT_EQ(data.getFillPositions(), (std::vector<CellPoint>{{1, 0}, {1, 1}, {1, 0}}));
    EXPECT_EQ(data.getFillRowOf(0), 1);
    EXPECT_EQ(data.getDropPositions().size(), 2u);
}

TEST(LevelData, CellListedTwiceTakesLaterFieldsAndBothCovers) {
    // Both entries name cell 10, which is row 1, column 1. The second one wins for ground and
    // piece, while its cover joins the first one's.
    const LevelData data = parsed("POSITIONS:10=0,1001_0_3001,2003_2;10=4003_1,1001_4_3003,2004_1");
    const auto grid = data.getGridByPos(10);
    EXPECT_EQ(grid->getGroundData().type, 4003);
    EXPECT_EQ(grid->getBlockData().typeId, 4);
    EXPECT_EQ(grid->getBlockData().magicType, 3003);
    ASSERT_EQ(grid->getCovers().size(), 2u);
    EXPECT_EQ(grid->getCovers()[0].type, 2003);
    EXPECT_EQ(grid->getCovers()[1].type, 2004);
    EXPECT_EQ(grid->getCovers()[1].row, 1);
    EXPECT_EQ(grid->getCovers()[1].col, 1);
    EXPECT_EQ(data.getTopRow(), 1);
}

TEST(LevelData, EntriesOutsideTheGrammarAreSkippedAndNamed) {
    struct Case {
        const char* line;
        const char* named;  // part of the problem sentence
    };
    const Case cases[] = {
        {"POSITIONS:5", "\"5\" has no \"=\""},
        {"POSITIONS:5=", "\"5=\" has no \"=\""},
        {"POSITIONS:81=0,1003", "names no cell"},
        {"POSITIONS:-1=0,1003", "names no cell"},
        {"POSITIONS:x=0,1003", "names no cell"},
        {"POSITIONS:99999999999999=0,1003", "names no cell"},
        {"POSITIONS:4=0", "needs a ground part and a piece part"},
        {"POSITIONS:4=0,1001", "lacks its colour"},
        {"POSITIONS:4=0,1003,2004", "has no strength"},
        {"FILLFROM:81", "FILLFROM entry \"81\""},
        {"DROPTO:-2", "DROPTO entry \"-2\""},
    };
    for (const Case& c : cases) {
        // The bad item sits between two good ones, so the checks below show that reading went on
        // after it and that it caused exactly one problem.
        const LevelData data = parsed(std::string("LEVEL:3<>") + c.line + "<>POSITIONS:0=0,1000");
        ASSERT_EQ(data.getParseProblems().size(), 1u) << c.line;
        EXPECT_NE(data.getParseProblems()[0].find(c.named), std::string::npos) << data.getParseProblems()[0];
        EXPECT_EQ(data.getGridByPos(0)->getBlockData().baseType, 1000) << c.line;
        EXPECT_TRUE(data.getFillPositions().empty()) << c.line;
        EXPECT_TRUE(data.getDropPositions().empty()) << c.line;
    }
    // The skipped entries leave their neighbours intact.
    const LevelData data = parsed("POSITIONS:7;99=0,1003;8=0,1003;;9=0,1004");
    // The two problems come from "7", which has no cell, and from 99, which lies off the board.
    // The empty entry between the two semicolons is passed over without a sentence.
    EXPECT_EQ(data.getParseProblems().size(), 2u);
    EXPECT_EQ(data.getStoneCount(), 1);
    EXPECT_EQ(data.getEggCount(), 1);
}

TEST(LevelData, ParsingAgainReplacesTheRecord) {
    LevelData data;
    data.parseLineQuietly(kSmallLine);
    // This line has no MOVE and no DROPTO, so their old values, 9 and three cells, would show up
    // below if the second parse did not reset everything.
    data.parseLineQuietly("LEVEL:2<>POSITIONS:80=0,1003<>FILLFROM:80<>FILLFROM:bad");
    EXPECT_EQ(data.getLevel(), 2);
    EXPECT_EQ(data.getMoves(), 0);
    EXPECT_EQ(data.getEggCount(), 0);
    EXPECT_EQ(data.getStoneCount(), 1);
    EXPECT_EQ(data.getTopRow(), 8);
    EXPECT_EQ(data.getFillPositions().size(), 1u);
    EXPECT_EQ(data.getDropPositions().size(), 0u);
    EXPECT_EQ(data.getParseProblems().size(), 1u);
}

TEST(LevelData, CellRecordsOutliveACopyOfTheList) {
    std::vector<std::shared_ptr<GridInfo>> grids;
    {
        const auto data = LevelData::createFromLine(kSmallLine);
        // Copying the list copies shared pointers, so the cell records must stay alive after the
        // level handle goes out of scope at the end of this block.
        grids = data->getGridInfo();
    }
    EXPECT_EQ(grids[3]->getBlockData().baseType, 1004);
}

}  // namespace
