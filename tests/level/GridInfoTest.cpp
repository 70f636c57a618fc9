/*
 * Checks how the record of one board cell is filled from its config string and how row, column and
 * hash follow from each other. A table of strings runs through setConfigString on a new record,
 * with the problem sentences gathered in a vector beside it. Separate tests take strings that
 * leave the record unchanged, a second parse over a filled record, and the order of covers. Many
 * expected values are simply the defaults of a new record: ground 0 at level 1, piece 1001, kind
 * 3001.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "level/GridInfo.h"

namespace {

// The problems field is the expected number of sentences, not a sign of failure: "0,1001" gives
// one problem and still fills the record.
struct CellCase {
    const char* config;
    int groundType, groundLevel, baseType, typeId, magicType;
    std::vector<CoverInfo> covers;  // row and col of the cell at hash 40: (4, 4)
    std::size_t problems;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// CellCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) { *os << '"' << c.config << '"'; }

class CellStrings : public testing::TestWithParam<CellCase> {};

TEST_P(CellStrings, ReadIntoANewRecord) {
    const CellCase& c = GetParam();
    GridInfo grid(40);
    // A new record is not empty, so the flag is set first; otherwise the check after the parse
    // would pass even if parsing never cleared it.
    grid.setEmpty(true);
    std::vector<std::string> problems;
    grid.setConfigString(c.config, problems);
    EXPECT_FALSE(grid.isEmpty());
    EXPECT_EQ(grid.getGroundData().type, c.groundType);
    EXPECT_EQ(grid.getGroundData().level, c.groundLevel);
    EXPECT_EQ(grid.getBlockData().baseType, c.baseType);
    EXPECT_EQ(grid.getBlockData().typeId, c.typeId);
    EXPECT_EQ(grid.getBlockData().magicType, c.magicType);
    EXPECT_EQ(grid.getCovers(), c.covers);
    EXPECT_EQ(problems.size(), c.problems) << (problems.empty() ? "" : problems[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, CellStrings,
    testing::Values(
        // The ground level is 1 even without a ground tile.
        CellCase{"0,1001_0_3001", 0, 1, 1001, 0, 3001, {}, 0},
        CellCase{"4003_1,1001_0_3001", 4003, 1, 1001, 0, 3001, {}, 0},
        CellCase{"4003,1003", 4003, 1, 1003, 0, 3001, {}, 0},
        // Only a gem reads colour and special kind; other kinds keep the record's values.
        CellCase{"0,1003_5_3004", 0, 1, 1003, 0, 3001, {}, 0},
        CellCase{"0,1001_1_3004,2004_3", 0, 1, 1001, 1, 3004, {{2004, 3, 4, 4}}, 0},
        CellCase{"0,1005,2005_2&2004_1", 0, 1, 1005, 0, 3001, {{2005, 2, 4, 4}, {2004, 1, 4, 4}}, 0},
        CellCase{"0,1000", 0, 1, 1000, 0, 3001, {}, 0},
        // Four comma pieces: ground and piece are read, the covers are not.
        CellCase{"0,1003,2004_5,2003_1", 0, 1, 1003, 0, 3001, {}, 1},
        // A gem without colour and special keeps a random plain gem; a cover without strength is dropped.
        CellCase{"0,1001", 0, 1, 1001, 0, 3001, {}, 1}, CellCase{"0,1001_2", 0, 1, 1001, 0, 3001, {}, 1},
        CellCase{"0,1001_0_3001,2003&2004_2", 0, 1, 1001, 0, 3001, {{2004, 2, 4, 4}}, 1},
        // Runs of separators count as one; numbers read like atoi.
        CellCase{",,4003__1,,1001_3x_3002junk", 4003, 1, 1001, 3, 3002, {}, 0},
        CellCase{"x,y", 0, 1, 0, 0, 3001, {}, 0}));

TEST(GridInfo, StringWithoutGroundAndPieceLeavesTheRecordAlone) {
    // "0" and "4003_1" have a single comma piece, while "_,_" and "0,_" have two but with no
    // number in at least one of them. Each gives one problem, a false result and an untouched
    // empty flag.
    for (const char* config : {"", ",,,", "0", "4003_1", "_,_", "0,_"}) {
        GridInfo grid(7);
        grid.setEmpty(true);
        std::vector<std::string> problems;
        EXPECT_FALSE(grid.setConfigString(config, problems)) << config;
        EXPECT_TRUE(grid.isEmpty()) << config;
        EXPECT_EQ(problems.size(), 1u) << config;
        EXPECT_EQ(grid.getBlockData().baseType, 1001) << config;
    }
}

TEST(GridInfo, SecondParseKeepsEarlierCoversAndTakesTheNewFields) {
    GridInfo grid(3, "0,1001_0_3001,2003_2");
    // Ground and piece are overwritten by the second string, but covers are appended without a
    // check for duplicates, so the same 2003_2 ends up in the list twice.
    grid.setConfigString("4003_1,1001_2_3003,2003_2");
    const std::vector<CoverInfo> covers = grid.getCovers();
    ASSERT_EQ(covers.size(), 2u);
    EXPECT_EQ(covers[0].type, 2003);
    EXPECT_EQ(covers[1].type, 2003);
    EXPECT_EQ(grid.getGroundData().type, 4003);
    EXPECT_EQ(grid.getBlockData().typeId, 2);
    EXPECT_EQ(grid.getBlockData().magicType, 3003);
}

TEST(GridInfo, PositionFromHashOrRowAndColumn) {
    const GridInfo fromHash(80);
    EXPECT_EQ(fromHash.getRow(), 8);
    EXPECT_EQ(fromHash.getCol(), 8);
    EXPECT_EQ(fromHash.getGridHash(), 80);
    EXPECT_TRUE(fromHash.onBoard());
    EXPECT_FALSE(fromHash.isEmpty());
    // The hash is row * 9 + column, so row 2 and column 5 give 23, just as 80 above gives row 8
    // and column 8.
    const GridInfo fromRowCol(2, 5);
    EXPECT_EQ(fromRowCol.getGridHash(), 23);
    EXPECT_EQ(fromRowCol.getBlockData().baseType, 1001);
    EXPECT_EQ(fromRowCol.getBlockData().magicType, 3001);
    EXPECT_TRUE(fromRowCol.getCovers().empty());
    EXPECT_FALSE(GridInfo(9, 0).onBoard());
    EXPECT_FALSE(GridInfo(0, -1).onBoard());
}

TEST(CoverInfo, OrdersByKindAlone) {
    std::vector<CoverInfo> covers{{2004, 1, 0, 0}, {2003, 3, 0, 0}, {2005, 2, 0, 0}};
    std::sort(covers.begin(), covers.end());
    EXPECT_EQ(covers[0].type, 2003);
    EXPECT_EQ(covers[2].type, 2005);
    // Neither strength nor position takes part, so two covers of one kind are equivalent and
    // std::sort may leave them in either order.
    EXPECT_FALSE(CoverInfo({2003, 1, 0, 0}) < CoverInfo({2003, 3, 5, 5}));
}

}  // namespace
