/*
 * Checks how levels are opened by number and how the copies of their lines in the settings are
 * treated. createLevelData reads the built-in table and falls back to level 70 for numbers outside
 * it. synConfig writes missing lines to the store and logs those that differ or have no built-in
 * level, without changing them. The log is captured throughout, since silence is part of the
 * expected result.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>

#include "../platform/LogCapture.h"
#include "engine/Settings.h"
#include "level/BuiltinLevels.h"
#include "level/LevelData.h"

namespace {

// Says in Chinese that release mode cannot have this many levels. It is compared as a whole line,
// so the logged text must match byte for byte.
const char* const kFallbackLog = "RELEASE 模式下不可能有这么多关卡";

// A settings store in a fresh file of its own.
class StoreTest : public testing::Test {
  protected:
    // Process id and test name keep runs side by side apart. The comma expression creates the
    // folder before the store is given its path.
    StoreTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("glint-level-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name())),
          store_((std::filesystem::create_directories(folder_), (folder_ / "settings.json").string())) {}
    ~StoreTest() override { std::filesystem::remove_all(folder_); }

    // Must stay declared before store_: members are initialised in this order, and the store's
    // path is built from the folder.
    std::filesystem::path folder_;
    engine::Settings store_;
};

TEST(Catalogue, EveryLevelReadsItsOwnLine) {
    LogCapture log;
    for (int level = 1; level <= BuiltinLevels::kLevelCount; ++level) {
        const auto data = LevelData::createLevelData(level, true);
        EXPECT_EQ(data->getLevel(), level);
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST(Catalogue, NumbersOutsideTheTableFallBackToLevel70) {
    // Both sides of the range are tried: one past the end, far beyond it, zero and negatives.
    for (int level : {71, 1000, 0, -1, -70}) {
        LogCapture log;
        const auto data = LevelData::createLevelData(level, true);
        EXPECT_EQ(data->getLevel(), 70) << level;
        // Level 70 itself must open without a log line, or the count of one below would not hold.
        EXPECT_EQ(data->getMoves(), LevelData::createLevelData(70, true)->getMoves());
        ASSERT_EQ(log.lines.size(), 1u) << level;
        EXPECT_EQ(log.lines[0], kFallbackLog);
    }
}

TEST_F(StoreTest, FirstStartCopiesEveryBuiltInLineSilently) {
    LogCapture log;
    LevelData::synConfig(store_);
    EXPECT_TRUE(log.lines.empty());
    for (const newLevelInfo& info : BuiltinLevels::table()) {
        EXPECT_EQ(store_.getString("LEVEL_CONFIG_" + std::to_string(info.level)), info.text);
    }
    // The copies are written through: a second store on the same file sees them.
    engine::Settings reopened(store_.filePath());
    EXPECT_EQ(reopened.getString("LEVEL_CONFIG_70"), BuiltinLevels::table()[69].text);
    // Copies equal to the table are no news, so a second run logs nothing either.
    LevelData::synConfig(store_);
    EXPECT_TRUE(log.lines.empty());
}

// Stored lines are never played: an edited one is logged as one ready-to-paste row (cut when far
// too long), one of a level beyond the table with its key, and neither opens a level.
TEST_F(StoreTest, EditedAndExtraLinesAreLoggedAsOneRowEachAndNeverPlayed) {
    const std::string edited = "LEVEL:3<>MOVE:99<>GEM:5<>STONE:0<>TYPE:0<>COLLECT:1,1<>POSITIONS:0=0,1000";
    // Nine characters of header and 1048576 of filler make the 1048585 bytes that the log line
    // must name.
    const std::string huge = "LEVEL:5<>" + std::string(1 << 20, 'x');
    store_.setString("LEVEL_CONFIG_3", edited);
    store_.setString("LEVEL_CONFIG_5", huge);
    store_.setString("LEVEL_CONFIG_71", "LEVEL:71<>MOVE:5");
    store_.setString("LEVEL_CONFIG_74", "LEVEL:74<>MOVE:5\nsecond line");
    LogCapture log;
    LevelData::synConfig(store_);
    // One line for each of the four odd entries, in order of level. Filling in the missing lines
    // logs nothing.
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0], "===need syn level config===: {3, \"" + edited + "\"},");
    EXPECT_EQ(log.lines[1].find("===need syn level config===: {5, \"LEVEL:5<>xxx"), 0u);
    EXPECT_LT(log.lines[1].size(), 4200u);
    EXPECT_NE(log.lines[1].find("1048585 bytes"), std::string::npos);
    EXPECT_NE(
        log.lines[2].find("\"LEVEL_CONFIG_71\" is not one of the 70 built-in levels; it is never shown or "
                          "played: {71, \"LEVEL:71<>MOVE:5\"},"),
        std::string::npos);
    EXPECT_NE(log.lines[3].find("\"LEVEL_CONFIG_74\""), std::string::npos);
    // The stored text of level 74 holds a line break, which must not split its log entry in two.
    for (const std::string& line : log.lines) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // The edited line stays in the store as it was, while the missing line of level 4 is filled
    // in.
    EXPECT_EQ(store_.getString("LEVEL_CONFIG_3"), edited);
    EXPECT_EQ(store_.getString("LEVEL_CONFIG_4"), BuiltinLevels::table()[3].text);
    // The built-in 18 moves, not the 99 of the stored line.
    EXPECT_EQ(LevelData::createLevelData(3, true)->getMoves(), 18);
    EXPECT_EQ(LevelData::getTotalLevel(), 70);
}

}  // namespace
