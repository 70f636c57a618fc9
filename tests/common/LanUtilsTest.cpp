#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Common/LanUtils.h"
#include "Common/Utils.h"
#include "engine/FileUtils.h"

namespace {

// Points the resource search at one fixture folder for the test, and back afterwards.
class LanUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedRoot = engine::FileUtils::shared().resourceRoot();
        savedPaths = engine::FileUtils::shared().searchPaths();
        engine::FileUtils::shared().setResourceRoot(std::string(GLINT_TEST_DIR) + "/fixtures");
    }
    void TearDown() override {
        engine::FileUtils::shared().setResourceRoot(savedRoot);
        engine::FileUtils::shared().setSearchPaths(savedPaths);
    }
    void useFolder(const std::string& folder) { engine::FileUtils::shared().setSearchPaths({folder}); }

    std::string savedRoot;
    std::vector<std::string> savedPaths;
};

TEST_F(LanUtilsTest, LanguageFileFollowsTheSystemLanguage) {
    useFolder("good");
    LanUtils english(LanUtils::getLanguageFile(false));
    LanUtils chinese(LanUtils::getLanguageFile(true));
    EXPECT_STREQ(english.getLocalString("OPTIONS"), "Options");
    EXPECT_STREQ(chinese.getLocalString("OPTIONS"), "设置");
    EXPECT_EQ(chinese.formatLocalString("LEVEL", 12), "第12关");
}

// The one shared table of the run is loaded at its first use, in the language the host reports.
TEST_F(LanUtilsTest, SharedTableFollowsTheHostAnswerAtFirstUse) {
    useFolder("good");
    Utils::setChineseSimplifiedQuery([] { return true; });
    LanUtils* shared = LanUtils::getInstance();
    Utils::setChineseSimplifiedQuery(nullptr);
    EXPECT_STREQ(shared->getLocalString("OPTIONS"), "设置");
    EXPECT_EQ(LanUtils::getInstance(), shared);  // fixed for the rest of the run
    EXPECT_STREQ(LanUtils::getInstance()->getLocalString("OPTIONS"), "设置");
}

TEST_F(LanUtilsTest, MissingOrNonTextKeyAnswersTheKeyAndStaysValid) {
    useFolder("good");
    LanUtils table("language/en.json");
    const char* missing = table.getLocalString("GOAL");
    EXPECT_STREQ(missing, "GOAL");
    EXPECT_STREQ(table.getLocalString("NUMBER"), "NUMBER");
    EXPECT_EQ(table.getLocalString("GOAL"), missing);  // the same lasting text, logged once
    EXPECT_EQ(table.formatLocalString("GOAL", 5), "GOAL");
}

TEST_F(LanUtilsTest, FormatsFillOneIntegerAndRefuseOtherConversions) {
    useFolder("good");
    LanUtils table("language/en.json");
    EXPECT_EQ(table.formatLocalString("LEVEL", 7), "Level 7");
    EXPECT_EQ(table.formatLocalString("PERCENT", 3), "100% done in 3 moves");
    EXPECT_EQ(table.formatLocalString("OPTIONS", 3), "Options");
    // A "%s" would read a text the caller never passed: the text is shown unformatted instead.
    EXPECT_EQ(table.formatLocalString("UNSAFE", 3), "Level %s of %d");
}

TEST_F(LanUtilsTest, UnusableFilesLeaveNoKeysAndTheGameGoesOn) {
    for (const char* folder : {"broken", "notobject", "nowhere"}) {
        useFolder(folder);
        LanUtils table("language/en.json");
        EXPECT_FALSE(table.isLoaded()) << folder;
        EXPECT_STREQ(table.getLocalString("LEVEL"), "LEVEL") << folder;
        EXPECT_EQ(table.formatLocalString("LEVEL", 4), "LEVEL") << folder;
    }
}

// Language files a corrupt install or a hostile file could hold: a field width of a billion, a
// text of 100,000 characters, nesting deeper than the JSON reader's stack limit. None may stop
// the game or build a giant text.
TEST_F(LanUtilsTest, HostileFilesGiveBoundedTextsAndNeverStopTheGame) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("glint_lan_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "language");
    engine::FileUtils::shared().setResourceRoot(folder.string());
    useFolder(".");
    const std::string longText(100000, 'x');
    std::ofstream(folder / "language/en.json")
        << "{\"LEVEL\": \"Level %999999999d\", \"SCORE\": \"%16d\", \"GOAL\": \"" << longText
        << "\", \"COLLECT\": \"" << std::string(511, 'a') << "\u00e9" << std::string(90, 'b') << "\"}";
    std::ofstream(folder / "language/cn.json") << std::string(100000, '[') << std::string(100000, ']');
    {
        LanUtils table("language/en.json");
        EXPECT_EQ(table.formatLocalString("LEVEL", 7), "Level %999999999d");
        EXPECT_EQ(table.formatLocalString("SCORE", 7), std::string(15, ' ') + "7");
        EXPECT_EQ(std::string(table.getLocalString("GOAL")), std::string(512, 'x'));
        EXPECT_EQ(table.formatLocalString("GOAL", 1).size(), 512u);
        EXPECT_EQ(std::string(table.getLocalString("COLLECT")), std::string(511, 'a'));  // cut before the é
    }
    {
        LanUtils deep("language/cn.json");
        EXPECT_FALSE(deep.isLoaded());
        EXPECT_STREQ(deep.getLocalString("LEVEL"), "LEVEL");
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
