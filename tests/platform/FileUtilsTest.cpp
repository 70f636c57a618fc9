#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "LogCapture.h"
#include "ScopedEnv.h"
#include "TempFolder.h"

namespace {

// Restores the shared file layer after each test.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.write("ipadhd_cn/title.png", "cn");
        folder.write("ipadhd/title.png", "hd");
        folder.write("ipadhd/only_hd.png", "hd only");
        folder.write("sound/click.wav", "root");
        folder.write("title.png", "root title");
        files.setResourceRoot(folder.path());
    }
    void TearDown() override {
        files.setResourceRoot("");
        files.setSearchPaths({});
    }

    TempFolder folder;
    engine::FileUtils& files = engine::FileUtils::shared();
};

// Asset files name other files (an atlas its texture, a particle file its picture): no name may
// leave the resources, however it is written and from whatever folder it is looked for.
TEST_F(FileUtilsTest, NamesNeverLeaveTheResources) {
    TempFolder outside;
    const std::string secret = outside.write("secret.txt", "private");
    const std::string climb = "../../../../../../../.." + secret;
    files.setSearchPaths({"ipadhd"});
    LogCapture logs;
    const std::vector<std::string> names = {climb, "texture/" + climb, "ipadhd/../title.png", "a/../../x"};
    for (const std::string& name : names) {
        EXPECT_FALSE(files.readBytes(name)) << name;
        EXPECT_FALSE(files.readHead(name, 4)) << name;
        EXPECT_FALSE(files.exists(name)) << name;
    }
    EXPECT_EQ(logs.count("may not climb out of its folder"), 4);
    EXPECT_EQ(files.readText("title.png"), "hd");  // plain names still resolve
    EXPECT_EQ(files.readText(secret), "private");  // the game's own absolute names (the system font) too
}

TEST_F(FileUtilsTest, FirstSearchFolderHoldingTheNameWinsThenTheRoot) {
    files.setSearchPaths({"ipadhd_cn", "ipadhd"});
    EXPECT_EQ(files.readText("title.png"), "cn");
    EXPECT_EQ(files.readText("only_hd.png"), "hd only");
    EXPECT_EQ(files.readText("sound/click.wav"), "root");

    files.setSearchPaths({"ipadhd", "ipadhd_cn"});
    EXPECT_EQ(files.readText("title.png"), "hd");

    files.setSearchPaths({});
    EXPECT_EQ(files.readText("title.png"), "root title");

    TempFolder elsewhere;
    elsewhere.write("title.png", "absolute folder");
    files.setSearchPaths({elsewhere.path(), "ipadhd"});
    EXPECT_EQ(files.readText("title.png"), "absolute folder");
    EXPECT_EQ(files.locationOf(elsewhere.file("title.png")), elsewhere.file("title.png"));
}

TEST_F(FileUtilsTest, MissingFileGivesNothingAndOneLogLineNamingIt) {
    files.setSearchPaths({"ipadhd"});
    LogCapture logs;
    EXPECT_EQ(files.locationOf("nope.png"), "");
    EXPECT_FALSE(files.exists("nope.png"));
    EXPECT_TRUE(logs.lines.empty());  // asking whether a file exists is silent
    EXPECT_FALSE(files.readBytes("nope.png").has_value());
    EXPECT_FALSE(files.readText("ipadhd").has_value());  // a folder is not a file
    EXPECT_EQ(logs.lines.size(), 2u);
    EXPECT_EQ(logs.count("nope.png"), 1);
}

TEST_F(FileUtilsTest, BytesAreReadWhole) {
    const std::string binary("a\0b\xff\n", 5);
    folder.write("data.bin", binary);
    const auto bytes = files.readBytes("data.bin");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), binary);
}

TEST(FileUtilsRoot, EnvironmentThenSourceTree) {
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setResourceRoot("");
    {
        ScopedEnv moved("GLINT_RESOURCES", "/somewhere/Resources");
        EXPECT_EQ(files.resourceRoot(), "/somewhere/Resources");
    }
    ScopedEnv unset("GLINT_RESOURCES", nullptr);
    // The test program sits in a build folder without Resources/ beside it: the source tree's wins.
    EXPECT_EQ(files.resourceRoot(), GLINT_RESOURCES_DIR);
}

}  // namespace
