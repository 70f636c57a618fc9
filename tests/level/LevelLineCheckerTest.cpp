/*
 * Checks that sound level lines give no sentences and that broken ones are named. Most cases start
 * from one sound line, replace a piece of its text, and search the joined sentences for an
 * expected fragment. The checker is stricter than LevelData, which takes keys in any order and
 * stores MOVE:0 without complaint, while both are problems here. The last test uses whole boards,
 * where each cell reads well but pieces cannot be refilled, cannot leave or have no neighbour.
 */
#include <gtest/gtest.h>

#include "level/LevelLineChecker.h"

namespace {

// A sound egg level: two rows of three cells, a bird in the bottom middle.
const std::string kSound =
    "LEVEL:4<>MOVE:9<>GEM:4<>STONE:0<>TYPE:3<>POSITIONS:3=0,1001_0_3001;4=0,1004;5=0,1001_0_3001;"
    "12=0,1001_0_3001;13=0,1001_0_3001;14=0,1001_0_3001<>FILLFROM:12,13,14<>DROPTO:3,4,5";

// Only the first match is replaced, so the text must be long enough to hit the intended place. A
// text that is not found fails the test and returns the line unchanged. EXPECT is used because
// ASSERT returns without a value and would not compile in a function that returns a string.
std::string edited(const std::string& from, const std::string& to) {
    std::string line = kSound;
    const std::size_t at = line.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) line.replace(at, from.size(), to);
    return line;
}

// An empty list becomes an empty string, so comparing with "" both proves a line sound and prints
// every sentence when it is not.
std::string joined(const std::vector<std::string>& problems) {
    std::string all;
    for (const std::string& p : problems) all += p + " | ";
    return all;
}

TEST(LevelLineChecker, SoundLinesPass) {
    EXPECT_EQ(joined(LevelLineChecker::check(kSound)), "");
    // A collect level may ask for stones the stone switch brings in.
    EXPECT_EQ(
        joined(LevelLineChecker::check(edited("STONE:0<>TYPE:3", "STONE:1<>TYPE:0<>COLLECT:1003,20,2,5"))),
        "");
    // An egg level may carry a COLLECT item; play counts the birds instead.
    EXPECT_EQ(joined(LevelLineChecker::check(edited("TYPE:3", "TYPE:3<>COLLECT:1004,1"))), "");
}

// The from text must occur in kSound, so changing that line can break cases which have nothing to
// do with the change.
struct Broken {
    const char* from;
    const char* to;
    const char* problem;  // part of the expected sentence
};

// Test names show the edit rather than bytes.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.to; }

class BrokenLines : public testing::TestWithParam<Broken> {};

TEST_P(BrokenLines, AreReported) {
    const Broken& b = GetParam();
    const std::string all = joined(LevelLineChecker::check(edited(b.from, b.to)));
    // One edit may violate several rules, so the fragment only has to occur somewhere; further
    // sentences do not fail the case.
    EXPECT_NE(all.find(b.problem), std::string::npos) << b.to << " -> " << all;
}

// Order matters as well as content: cell 4 after cell 5 is refused, and so is FILLFROM:14,13,12
// although it names the right cells. FILLFROM has to match the board cells of the top row and
// DROPTO those of row 0, which is why adding 6, a valid hash but a hole, is a problem of its own,
// apart from 99, which is no hash.
INSTANTIATE_TEST_SUITE_P(
    Grammar, BrokenLines,
    testing::Values(Broken{"TYPE:3<>", "TYPE:3<><>", "empty item"}, Broken{"MOVE:9", "MOVE", "has no value"},
                    Broken{"STONE:0<>", "", "missing STONE"},
                    Broken{"LEVEL:4<>MOVE:9", "MOVE:9<>LEVEL:4", "key LEVEL out of order"},
                    Broken{"GEM:4", "GEM:4<>GEM:4", "given twice"},
                    Broken{"DROPTO:3,4,5", "DROPTO:3,4,5<>BELTS:1", "BELTS"},
                    Broken{"DROPTO:3,4,5", "DROPTO:3,4,5<>SPEED:3", "unknown key"},
                    Broken{"MOVE:9", "MOVE:0", "MOVE value \"0\""}, Broken{"GEM:4", "GEM:7", "GEM value"},
                    Broken{"GEM:4", "GEM:4x", "GEM value"}, Broken{"STONE:0", "STONE:2", "STONE value"},
                    Broken{"LEVEL:4", "LEVEL:-4", "LEVEL value"},
                    Broken{"POSITIONS:", "POSITIONS:x;", "is not hash=cell"},
                    Broken{"3=0,1001_0_3001;4", "3=0,1001_0_3001;;4", "is not hash=cell"},
                    Broken{"5=0", "81=0", "is not hash=cell"}, Broken{"5=0", "5==0", "is not hash=cell"},
                    Broken{"5=0,1001_0_3001;12", "5=0,1001_0_3001;4=0,1003;12", "out of hash order"},
                    Broken{"FILLFROM:12,13,14", "FILLFROM:12,13",
                           "FILLFROM must list the board cells of row 1"},
                    Broken{"FILLFROM:12,13,14", "FILLFROM:14,13,12", "FILLFROM must list"},
                    Broken{"DROPTO:3,4,5", "DROPTO:3,4,5,99", "no hash 0..80"},
                    Broken{"DROPTO:3,4,5", "DROPTO:3,4,5,6", "DROPTO must list the board cells of row 0"}));

// The strength limit depends on the cover: 3 for 2003, 5 for 2004 and 2 for 2005, which is also
// bound to block 1005. Colour has two limits, the fixed range 0..6 and the GEM value of the line,
// so 5 passes the first and fails the second with GEM:4.
INSTANTIATE_TEST_SUITE_P(
    Cells, BrokenLines,
    testing::Values(
        Broken{"12=0,1001_0_3001", "12=0_1,1001_0_3001", "a strength is written for no ground tile"},
        Broken{"12=0,1001_0_3001", "12=4003_2,1001_0_3001", "ground strength"},
        Broken{"12=0,1001_0_3001", "12=4001_1,1001_0_3001", "unknown ground kind"},
        Broken{"12=0,1001_0_3001", "12=0,1006", "unknown piece kind"},
        Broken{"12=0,1001_0_3001", "12=0,1001_0", "needs colour and special kind"},
        Broken{"12=0,1001_0_3001", "12=0,1001_7_3001", "not 0..6"},
        Broken{"12=0,1001_0_3001", "12=0,1001_5_3001", "not in play (GEM:4)"},
        Broken{"12=0,1001_0_3001", "12=0,1001_0_3006", "special kind"},
        Broken{"12=0,1001_0_3001", "12=0,1001_2_3005", "a wild card has no colour"},
        Broken{"12=0,1001_0_3001", "12=0,1003_1_3001", "only a gem carries"},
        Broken{"12=0,1001_0_3001", "12=0,1001_0_3001,2004", "is not kind_strength"},
        Broken{"12=0,1001_0_3001", "12=0,1001_0_3001,2003_4", "strength is not 1..3"},
        Broken{"12=0,1001_0_3001", "12=0,1001_0_3001,2004_0", "strength is not 1..5"},
        Broken{"12=0,1001_0_3001", "12=0,1001_0_3001,2005_1", "cookie layers only sit on a cookie block"},
        Broken{"12=0,1001_0_3001", "12=0,1005,2005_3", "strength is not 1..2"},
        Broken{"4=0,1004", "4=0,1004,2002_3", "egg shells"},
        Broken{"12=0,1001_0_3001", "12=0,1001_0_3001,2001_1", "unknown cover kind"},
        Broken{"12=0,1001_0_3001", "12=0,1001_0_3001,2003_1&2003_2", "given twice"},
        Broken{"12=0,1001_0_3001", "12=0,1000,2004_1", "a cover on a cell without a piece"},
        Broken{"12=0,1001_0_3001", "12=0,1001_0_3001,2004_1,2003_1", "needs ground,piece"},
        Broken{"12=0,1001_0_3001", "12=0", "needs ground,piece"}));

// The goal has to fit the board of kSound, which holds five gems, one bird, no stone and no
// special ground. A goal of two birds therefore asks for one too many, and TYPE:1 or TYPE:5 finds
// nothing to count. Colour 5 lies above GEM:4, so its count on the board is 0.
INSTANTIATE_TEST_SUITE_P(
    Goals, BrokenLines,
    testing::Values(Broken{"TYPE:3", "TYPE:2", "has no goal in play"},
                    Broken{"TYPE:3", "TYPE:6", "has no goal in play"},
                    Broken{"TYPE:3", "TYPE:0", "needs COLLECT"}, Broken{"TYPE:3", "TYPE:4", "needs COLLECT"},
                    Broken{"TYPE:3", "TYPE:0<>COLLECT:1,5,2", "odd count"},
                    Broken{"TYPE:3", "TYPE:0<>COLLECT:7,5", "no goal code"},
                    Broken{"TYPE:3", "TYPE:0<>COLLECT:1,0", "not a positive number"},
                    Broken{"TYPE:3", "TYPE:0<>COLLECT:5,10", "goal 5 x10 but the board has 0"},
                    Broken{"TYPE:3", "TYPE:0<>COLLECT:1004,2", "goal 1004 x2 but the board has 1"},
                    Broken{"TYPE:3", "TYPE:0<>COLLECT:1003,2", "goal 1003 x2 but the board has 0"},
                    Broken{"TYPE:3", "TYPE:0<>COLLECT:4003,1", "goal 4003 x1"},
                    Broken{"TYPE:3", "TYPE:4<>COLLECT:1,5", "collects treasures (1002) only"},
                    Broken{"TYPE:3", "TYPE:1", "a bubble level without bubbles"},
                    Broken{"TYPE:3", "TYPE:5", "a stone level without stones"},
                    Broken{"4=0,1004", "4=0,1001_0_3001", "an egg level without birds"}));

TEST(LevelLineChecker, BoardsThatCannotBePlayedThrough) {
    // Column 7 holds one cell with no entry above it and no neighbour to slide in from.
    const std::string island = edited("14=0,1001_0_3001<>FILLFROM:12,13,14<>DROPTO:3,4,5",
                                      "7=0,1001_0_3001;14=0,1001_0_3001<>FILLFROM:12,13,14<>DROPTO:3,4,5,7");
    EXPECT_NE(joined(LevelLineChecker::check(island)).find("cell 7 (row 0, col 7) can never be refilled"),
              std::string::npos);

    // Outer columns without entry cells are fed diagonally: sound.
    const std::string diagonal =
        "LEVEL:9<>MOVE:9<>GEM:4<>STONE:0<>TYPE:3<>POSITIONS:2=0,1001_0_3001;3=0,1004;4=0,1001_0_3001;"
        "5=0,1001_0_3001;6=0,1001_0_3001;12=0,1001_0_3001;13=0,1001_0_3001;14=0,1001_0_3001<>FILLFROM:12,13,"
        "14"
        "<>DROPTO:2,3,4,5,6";
    // Cells 2 and 6 have nothing above them. They are fed from 12 at row 1, column 3 and from 14
    // at row 1, column 5, each one step up and one column inwards.
    EXPECT_EQ(joined(LevelLineChecker::check(diagonal)), "");

    // A treasure over a hole beside a filled column never slides: the column below it is no way out.
    const std::string stuck =
        "LEVEL:9<>MOVE:9<>GEM:4<>STONE:0<>TYPE:4<>COLLECT:1002,1<>POSITIONS:4=0,1001_0_3001;12=0,1002;"
        "13=0,1001_0_3001;14=0,1001_0_3001;21=0,1001_0_3001;22=0,1001_0_3001;23=0,1001_0_3001<>FILLFROM:21,"
        "22,23"
        "<>DROPTO:4";
    // Cell 3 under the treasure is a hole, and the only exit is cell 4 in the next column. That
    // column is filled from above through 22 and 13, so the treasure gets no chance to slide into
    // it.
    const std::string problems = joined(LevelLineChecker::check(stuck));
    EXPECT_NE(problems.find("the treasure at cell 12 (row 1, col 3) cannot reach an exit cell"),
              std::string::npos)
        << problems;
    EXPECT_NE(problems.find("a treasure entering at cell 21"), std::string::npos) << problems;
    // Cell 22 must not be named, because a treasure entering there falls straight through 13 to
    // the exit at 4, whereas one entering at 21 ends up above the same hole as cell 12.
    EXPECT_EQ(problems.find("entering at cell 22"), std::string::npos) << problems;

    // Cell 40 is the whole board and serves as both entry and exit, so the lists are in order and
    // the stone's lack of a neighbour is the point at issue.
    const std::string lonelyStone =
        "LEVEL:9<>MOVE:9<>GEM:4<>STONE:0<>TYPE:5<>POSITIONS:40=0,1003<>FILLFROM:40<>DROPTO:40";
    EXPECT_NE(joined(LevelLineChecker::check(lonelyStone)).find("has no neighbour"), std::string::npos);

    // All the required keys are present with empty values, so the case reaches the check of the
    // board itself.
    const std::string noBoard = "LEVEL:9<>MOVE:9<>GEM:4<>STONE:0<>TYPE:3<>POSITIONS:<>FILLFROM:<>DROPTO:";
    EXPECT_NE(joined(LevelLineChecker::check(noBoard)).find("the board has no cell"), std::string::npos);
}

}  // namespace
