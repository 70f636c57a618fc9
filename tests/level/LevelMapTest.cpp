/*
 * Checks the text map, in which a level is a header line and nine rows of cell tokens, and its
 * translation into level lines. The built-in map must give exactly the lines of the built-in
 * table, and a scratch map shows what else the format can say. Reading returns false with an error
 * that starts with file and line, or with the path when the file itself cannot be read. The last
 * test ties tokens and config strings together through CellContent, which converts in both
 * directions.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "level/BuiltinLevels.h"
#include "level/CellContent.h"
#include "level/LevelLineChecker.h"
#include "level/LevelMap.h"

namespace {

std::string builtinMapPath() {
    return std::string(GLINT_TEST_DIR) + "/../../tools/levels/levels.txt";
}

// Nine rows of holes with the given row text as row `row`.
std::string board(int row, const std::string& text) {
    std::string rows;
    for (int r = 8; r >= 0; --r) rows += (r == row ? text : "  .  .  .  .  .  .  .  .  .") + "\n";
    return rows;
}

TEST(LevelMap, TheBuiltInMapCompilesToTheBuiltInTable) {
    LevelMap map;
    std::string error;
    ASSERT_TRUE(LevelMap::readFile(builtinMapPath(), map, error)) << error;
    ASSERT_EQ(map.levels().size(), static_cast<std::size_t>(BuiltinLevels::kLevelCount));
    for (const newLevelInfo& info : BuiltinLevels::table()) {
        const LevelMap::Level* level = map.find(info.level);
        ASSERT_NE(level, nullptr) << info.level;
        // The comparison is exact, so a change to the map or to the table alone fails here, and
        // the two have to be changed together.
        EXPECT_EQ(level->line, info.text) << "level " << info.level;
        EXPECT_LT(level->headerLine, level->rowLine[8]);
        // Row 8 comes first and row 0 exactly eight lines later, which means the nine rows follow
        // each other without a gap.
        EXPECT_EQ(level->rowLine[0], level->rowLine[8] + 8);
    }
}

TEST(LevelMap, ScratchMapsTakeAnyLevelNumbersIceAndBelts) {
    LevelMap map;
    std::string error;
    ASSERT_TRUE(LevelMap::readFile(std::string(GLINT_TEST_DIR) + "/fixtures/scratch-map.txt", map, error))
        << error;
    ASSERT_EQ(map.levels().size(), 2u);
    const LevelMap::Level& ice = map.levels()[0];
    EXPECT_EQ(ice.number, 101);
    EXPECT_NE(ice.line.find("LEVEL:101<>MOVE:20<>GEM:5<>STONE:0<>TYPE:1<>POSITIONS:"), std::string::npos);
    EXPECT_NE(ice.line.find(";56=4002_1,1001_0_3001;57=4002_2,1001_0_3001;58=4002_3,1001_0_3001;"),
              std::string::npos)
        << ice.line;
    EXPECT_NE(ice.line.find(";48=4003_1,1001_0_3001;"), std::string::npos);
    EXPECT_EQ(ice.lineOfCell(56), 5) << "row 6 is the file's fifth line";
    EXPECT_EQ(ice.lineOfCell(-1), 2);
    EXPECT_TRUE(LevelLineChecker::check(ice.line).empty());

    const LevelMap::Level& belts = map.levels()[1];
    EXPECT_EQ(belts.number, 7);
    EXPECT_NE(belts.line.find("<>COLLECT:1,10<>POSITIONS:"), std::string::npos);
    // BELTS comes last, after the drop cells 10 to 16, which are columns 1 to 7 of row 1, the
    // lowest row of this board.
    const std::string tail = "<>DROPTO:10,11,12,13,14,15,16<>BELTS:10=R;11=D";
    EXPECT_EQ(belts.line.substr(belts.line.size() - tail.size()), tail);
    // The strength-4 ice is named on its own row's line.
    const std::vector<std::string> problems = LevelLineChecker::check(belts.line);
    ASSERT_EQ(problems.size(), 1u) << problems.front();
    EXPECT_EQ(problems[0], "cell 40 (row 4, col 4): ground strength \"4\" is not one the game uses");
    // The checker knows only the compiled line, so the hash is taken back out of its sentence and
    // turned into a line of the map: row 4 stands four lines below row 8.
    EXPECT_EQ(belts.lineOfCell(LevelLineChecker::cellsNamedIn(problems[0]).at(0)), 18);
}

TEST(LevelMap, ExplicitEntryAndExitCellsReplaceTheTopAndBottomRows) {
    LevelMap map;
    std::string error;
    // Row 4 is the only row, so without the two header fields cells 39 and 40 would both be
    // entries and exits. With them each list holds just the named cell.
    const std::string text = "level 3 moves 9 gems 4 stones 1 goal stone fill 40 drop 39\n" +
                             board(4, "  .  .  .  S  o  .  .  .  .");
    ASSERT_TRUE(LevelMap::read(text, "m.txt", map, error)) << error;
    EXPECT_EQ(map.levels()[0].line,
              "LEVEL:3<>MOVE:9<>GEM:4<>STONE:1<>TYPE:5<>POSITIONS:39=0,1003;40=0,1001_0_3001"
              "<>FILLFROM:40<>DROPTO:39");
}

TEST(LevelMap, WhatDoesNotReadIsNamedByFileAndLine) {
    const std::string good =
        "level 1 moves 9 gems 4 stones 0 goal egg\n" + board(4, "  .  .  .  B  o  o  .  .  .");
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "m.txt: holds no level"},
        {"  o o o o o o o o o\n", "m.txt:1: a board row before the first \"level\" header"},
        {"level x moves 1\n", "m.txt:1: \"level\" needs a level number"},
        {"level 1 moves 9 gems 4 goal egg\n", "m.txt:1: the header lacks \"stones\""},
        {"level 1 moves 9 gems 4 stones 0 goal eggs\n", "m.txt:1: unknown goal \"eggs\""},
        {"level 1 moves 9 gems 4 stones 0 goal egg colour 3\n", "m.txt:1: unknown header field \"colour\""},
        {"level 1 moves 9 gems 4 stones 0 goal collect collect 1-3\n",
         "m.txt:1: collect pair \"1-3\" is not code:count"},
        {good + good, "m.txt:11: level 1 is given twice (first at line 1)"},
        {"level 1 moves 9 gems 4 stones 0 goal egg\n  o o o\n",
         "m.txt:2: a board row needs 9 cells, found 3"},
        {"level 1 moves 9 gems 4 stones 0 goal egg\n  o o o o o o o o o\n",
         "m.txt:1: level 1 has 1 board rows, not 9"},
        {good + "  o o o o o o o o o\n", "m.txt:11: level 1 has more than 9 board rows"},
        {"level 1 moves 9 gems 4 stones 0 goal egg\n" + board(2, "  .  .  .  B  ox . .  .  ."),
         "m.txt:8: level 1 row 2 col 4: cell token \"ox\" is not in the legend"},
        {"level 1 moves 9 gems 4 stones 0 goal egg\n" + board(0, "  .  .  .  .  .  .  .  .  ."),
         "m.txt:1: level 1: the board has no cell"},
    };
    for (const Case& c : cases) {
        LevelMap map;
        std::string error;
        EXPECT_FALSE(LevelMap::read(c.text, "m.txt", map, error)) << c.text;
        // rfind with position 0 finds a match only at the very start, so the error must begin with
        // the expected text but may go on after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
    }
    LevelMap map;
    std::string error;
    EXPECT_FALSE(LevelMap::readFile("/nonexistent/map.txt", map, error));
    EXPECT_EQ(error.rfind("cannot read the map file \"/nonexistent/map.txt\": it ", 0), 0u) << error;
    EXPECT_FALSE(LevelMap::readFile("/dev/zero", map, error)) << "a device is refused, not read without end";
}

TEST(CellContent, TokensAndCellStringsSayTheSame) {
    struct Case {
        const char* token;
        const char* config;
    };
    // A token reads as ground, piece, special kind and covers. In "^13|" the ice has strength 1,
    // the gem colour 3 and the bar stands for 3002; in "~ow2" a bubble lies under a gem of colour
    // 0 that has a 2004 cover of strength 2.
    const Case cases[] = {
        {"o", "0,1001_0_3001"},
        {"3+", "0,1001_3_3004"},
        {"*", "0,1001_0_3005"},
        {"~ow2", "4003_1,1001_0_3001,2004_2"},
        {"^2S", "4002_2,1003"},
        {"^13|", "4002_1,1001_3_3002"},
        {"Ck2", "0,1005,2005_2"},
        {"-", "0,1000"},
        {"oi1w3", "0,1001_0_3001,2003_1&2004_3"},
        {"B", "0,1004"},
        {"T", "0,1002"},
        {"6=", "0,1001_6_3003"},
    };
    // Each pair is read from both sides and written back to both, so every token in the table must
    // be in the exact spelling that toToken produces.
    for (const Case& c : cases) {
        CellContent fromToken, fromConfig;
        ASSERT_TRUE(CellContent::fromToken(c.token, fromToken)) << c.token;
        ASSERT_TRUE(CellContent::fromConfigString(c.config, fromConfig)) << c.config;
        EXPECT_EQ(fromToken, fromConfig) << c.token;
        EXPECT_EQ(fromToken.toConfigString(), c.config);
        EXPECT_EQ(fromConfig.toToken(), c.token);
    }
    CellContent cell;
    // Ice and covers need a strength of at least 1, a ground mark needs a piece after it, and a
    // gem takes one special mark at most. The digit 7 is above the highest colour, 6.
    for (const char* bad : {"", "x", "^o", "^0o", "~", "o|=", "oi", "oi0", "7", "o w1", "*i"})
        EXPECT_FALSE(CellContent::fromToken(bad, cell)) << bad;
    // This reader is stricter than GridInfo::setConfigString, which fills a record from "0,1001"
    // and merely notes a problem.
    for (const char* bad : {"", "0", "0,1001", "0,1003_1", "a,1001_0_3001", "0,1001_0_3001,2004", "0,1,2,3"})
        EXPECT_FALSE(CellContent::fromConfigString(bad, cell)) << bad;
    // No token says a coloured wild card or a bubble of strength 2.
    ASSERT_TRUE(CellContent::fromConfigString("0,1001_2_3005", cell));
    // An empty string means that the cell has no token, so a caller must test for it before
    // writing the result into a map row.
    EXPECT_EQ(cell.toToken(), "");
    ASSERT_TRUE(CellContent::fromConfigString("4003_2,1003", cell));
    EXPECT_EQ(cell.toToken(), "");
}

}  // namespace
