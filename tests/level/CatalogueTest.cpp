#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>

#include "../platform/LogCapture.h"
#include "engine/Settings.h"
#include "level/BuiltinLevels.h"
#include "level/LevelData.h"

namespace {

const char* const kFallbackLog = "RELEASE 模式下不可能有这么多关卡";

// A settings store in a fresh file of its own.
class StoreTest : public testing::Test {
  protected:
    StoreTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("glint-level-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name())),
          store_((std::filesystem::create_directories(folder_), (folder_ / "settings.json").string())) {}
    ~StoreTest() override { std::filesystem::remove_all(folder_); }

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
    for (int level : {71, 1000, 0, -1, -70}) {
        LogCapture log;
        const auto data = LevelData::createLevelData(level, true);
        EXPECT_EQ(data->getLevel(), 70) << level;
        EXPECT_EQ(data->getMoves(), LevelData::createLevelData(70, true)->getMoves());
        ASSERT_EQ(log.lines.size(), 1u) << level;
        EXPECT_EQ(log.lines[0], kFallbackLog);
    }
}

TEST_F(StoreTest, TotalCountsStoredLinesBeyondTheTableWithoutAGap) {
    EXPECT_EQ(LevelData::getTotalLevel(store_), 70);
    store_.setString("LEVEL_CONFIG_74", "LEVEL:74");
    EXPECT_EQ(LevelData::getTotalLevel(store_), 70);
    store_.setString("LEVEL_CONFIG_71", "LEVEL:71");
    store_.setString("LEVEL_CONFIG_72", "LEVEL:72");
    EXPECT_EQ(LevelData::getTotalLevel(store_), 72);
    store_.setString("LEVEL_CONFIG_73", "");
    EXPECT_EQ(LevelData::getTotalLevel(store_), 72);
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
    LevelData::synConfig(store_);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(StoreTest, EditedAndExtraLinesAreLoggedAsTableRowsAndNotPlayed) {
    const std::string edited = "LEVEL:3<>MOVE:99<>GEM:5<>STONE:0<>TYPE:0<>COLLECT:1,1<>POSITIONS:0=0,1000";
    store_.setString("LEVEL_CONFIG_3", edited);
    store_.setString("LEVEL_CONFIG_71", "LEVEL:71<>MOVE:5");
    store_.setString("LEVEL_CONFIG_73", "LEVEL:73<>MOVE:5");
    LogCapture log;
    LevelData::synConfig(store_);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "===need syn level config===: \n, {3, \"" + edited + "\"},");
    EXPECT_EQ(log.lines[1], "===need syn level config===: \n, {71, \"LEVEL:71<>MOVE:5\"},");
    EXPECT_EQ(store_.getString("LEVEL_CONFIG_3"), edited);
    EXPECT_EQ(store_.getString("LEVEL_CONFIG_4"), BuiltinLevels::table()[3].text);
    EXPECT_EQ(LevelData::createLevelData(3, true)->getMoves(), 18);
}

}  // namespace
