/*
 * Guards the compiled table of 70 levels against unintended change. Each line is checked against
 * the level rules and parsed, then the whole set is summed up and compared with fixed totals. A
 * few lines are compared as text, and the last test runs the level tool to compare the table with
 * the maps it is generated from. A deliberate change to a level can therefore mean new numbers
 * here as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "level/BuiltinLevels.h"
#include "level/LevelData.h"
#include "level/LevelLineChecker.h"

namespace {

const std::vector<newLevelInfo>& table() {
    return BuiltinLevels::table();
}

// Two separate readings have to agree that a line is good: LevelLineChecker's list of problems and
// the parser's own.
TEST(BuiltinLevels, EveryLineFollowsTheRulesAndParsesCleanly) {
    ASSERT_EQ(table().size(), 70u);
    for (std::size_t i = 0; i < table().size(); ++i) {
        const newLevelInfo& info = table()[i];
        // Level n stands at index n - 1, and the other tests rely on it: table()[32] is level 33.
        EXPECT_EQ(info.level, static_cast<int>(i) + 1);
        for (const std::string& problem : LevelLineChecker::check(info.text)) {
            ADD_FAILURE() << "level " << info.level << ": " << problem;
        }
        LevelData data;
        data.parseLineQuietly(info.text);
        EXPECT_TRUE(data.getParseProblems().empty()) << "level " << info.level;
        EXPECT_EQ(data.getLevel(), info.level);
        // Every goal count of the record is something to do.
        const std::vector<int> goals = data.getCollectionInfo();
        ASSERT_FALSE(goals.empty()) << "level " << info.level;
        // Goals are a flat list of pairs, kind then count, so the counts stand at the odd indexes.
        // In {1004, 3} the count is the 3 at index 1.
        for (std::size_t g = 1; g < goals.size(); g += 2) EXPECT_GT(goals[g], 0) << "level " << info.level;
    }
}

// Any edit that shifts the set's balance fails here, even if each line is still valid by itself.
TEST(BuiltinLevels, SetHasTheShippedMakeUp) {
    std::map<int, int> types;
    std::map<int, int> colours;
    int stoneSwitches = 0;
    // The starting values lie outside the real range, so the first level replaces them.
    int fewestMoves = 1000, mostMoves = 0;
    std::size_t shortest = 100000, longest = 0;
    for (const newLevelInfo& info : table()) {
        LevelData data;
        data.parseLineQuietly(info.text);
        ++types[data.getLevelType()];
        ++colours[data.getGemColor()];
        stoneSwitches += data.hasStone() ? 1 : 0;
        fewestMoves = std::min(fewestMoves, data.getMoves());
        mostMoves = std::max(mostMoves, data.getMoves());
        shortest = std::min(shortest, info.text.size());
        longest = std::max(longest, info.text.size());
    }
    // The five counts add up to the 70 levels: 7 + 16 + 30 + 10 + 7. So do the colour counts
    // below: 6 + 63 + 1.
    EXPECT_EQ(types, (std::map<int, int>{{LEVEL_TYPE_COLLECT, 7},
                                         {LEVEL_TYPE_BREAK_BUBBLE, 16},
                                         {LEVEL_TYPE_BREAK_EGG, 30},
                                         {LEVEL_TYPE_BRING_DOWN, 10},
                                         {LEVEL_TYPE_BREAK_STONE, 7}}));
    EXPECT_EQ(colours, (std::map<int, int>{{4, 6}, {5, 63}, {6, 1}}));
    EXPECT_EQ(stoneSwitches, 10);
    EXPECT_EQ(fewestMoves, 12);
    EXPECT_EQ(mostMoves, 55);
    // Lengths are those of the raw line in bytes, so a change of a single character in the
    // shortest or longest line shows.
    EXPECT_EQ(shortest, 701u);
    EXPECT_EQ(longest, 1899u);
}

TEST(BuiltinLevels, TellingLinesAreShippedAsDesigned) {
    const std::string& first = table()[0].text;
    // rfind with position 0 matches only at the very start, which makes it a test for a prefix.
    EXPECT_EQ(first.rfind("LEVEL:1<>MOVE:15<>GEM:5<>STONE:0<>TYPE:0<>COLLECT:1,10<>POSITIONS:1=0,1001_0_3001;"
                          "2=0,1001_0_3001;",
                          0),
              0u);
    const std::string ending = "<>FILLFROM:65,66,67,68,69<>DROPTO:1,2,3,5,6,7";
    ASSERT_GT(first.size(), ending.size());
    EXPECT_EQ(first.substr(first.size() - ending.size()), ending);
    // Each entry under POSITIONS has one equals sign, and the other parts have none, so this
    // counts the level's 53 cells.
    EXPECT_EQ(std::count(first.begin(), first.end(), '='), 53);

    const auto egg = LevelData::createLevelData(5, true);
    // The line asks for 1 of kind 1004, but the loaded level has a goal of 3. The count in the
    // text is not the one the game uses here.
    EXPECT_NE(table()[4].text.find("<>COLLECT:1004,1<>"), std::string::npos);
    EXPECT_EQ(egg->getCollectionInfo(), (std::vector<int>{1004, 3}));

    // A whole line of type 5, which has no COLLECT part at all.
    EXPECT_EQ(
        table()[21].text,
        "LEVEL:22<>MOVE:16<>GEM:5<>STONE:0<>TYPE:5<>POSITIONS:10=0,1003;11=0,1003;12=0,1003;13=0,1003;14=0,"
        "1003;15=0,1003;16=0,1003;19=0,1003;20=0,1003;21=0,1003;22=0,1003;23=0,1003;24=0,1003;25=0,1003;28=0,"
        "1003;29=0,1003;30=0,1003;31=0,1003;32=0,1003;33=0,1003;34=0,1003;37=0,1001_0_3001;38=0,1001_0_3001;"
        "39=0,1001_0_3001;40=0,1001_0_3001;41=0,1001_0_3001;42=0,1001_0_3001;43=0,1001_0_3001;47=0,1001_0_"
        "3001;48=0,1001_0_3001;49=0,1001_0_3001;50=0,1001_0_3001;51=0,1001_0_3001;56=0,1001_0_3001;57=0,1001_"
        "0_3001;58=0,1001_0_3001;59=0,1001_0_3001;60=0,1001_0_3001;66=0,1001_0_3001;67=0,1001_0_3001;68=0,"
        "1001_0_3001;75=0,1001_0_3001;76=0,1001_0_3001;77=0,1001_0_3001<>FILLFROM:75,76,77<>DROPTO:10,11,12,"
        "13,14,15,16");
    // A whole line of type 4. Its goal of one 1002 matches the single cell that holds it,
    // 67=0,1002.
    EXPECT_EQ(
        table()[32].text,
        "LEVEL:33<>MOVE:20<>GEM:5<>STONE:0<>TYPE:4<>COLLECT:1002,1<>POSITIONS:19=0,1001_0_3001;20=0,1001_0_"
        "3001;21=0,1001_0_3001;22=0,1001_0_3001;23=0,1001_0_3001;24=0,1001_0_3001;25=0,1001_0_3001;28=0,1001_"
        "0_3001;29=0,1001_0_3001;30=0,1001_0_3001;31=0,1001_0_3001;32=0,1001_0_3001;33=0,1001_0_3001;34=0,"
        "1001_0_3001;37=0,1001_0_3001;38=0,1001_0_3001;39=0,1001_0_3001;40=0,1001_0_3001;41=0,1001_0_3001;42="
        "0,1001_0_3001;43=0,1001_0_3001;46=0,1001_0_3001;47=0,1001_0_3001;48=0,1001_0_3001;49=0,1001_0_3001;"
        "50=0,1001_0_3001;51=0,1001_0_3001;52=0,1001_0_3001;56=0,1001_0_3001;57=0,1001_0_3001;58=0,1001_0_"
        "3001;59=0,1001_0_3001;60=0,1001_0_3001;65=0,1001_0_3001;66=0,1001_0_3001;67=0,1002;68=0,1001_0_3001;"
        "69=0,1001_0_3001<>FILLFROM:65,66,67,68,69<>DROPTO:19,20,21,22,23,24,25");
}

// The compiled table is generated from the level maps in tools/levels; they must not drift apart.
TEST(BuiltinLevels, CompiledTableMatchesTheLevelMaps) {
    // The generator is a Python script, so the test is skipped where the interpreter cannot be
    // run.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    // Built from the test folder's path, so the result does not depend on the folder the tests are
    // started from.
    const std::string tool = std::string(GLINT_TEST_DIR) + "/../../tools/levels/compile_levels.py";
    EXPECT_EQ(std::system(("python3 " + tool + " --check").c_str()), 0)
        << "run: python3 tools/levels/compile_levels.py";
}

}  // namespace
