#include "engine/Settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "LogCapture.h"
#include "ScopedEnv.h"
#include "TempFolder.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Settings, ValuesSurviveReopeningIncludingAwkwardText) {
    TempFolder folder;
    const std::string path = folder.file("nested/store.txt");
    const std::string awkward = "line one\nline=two\\\r\tend";
    {
        engine::Settings store(path);
        store.setBool("sound", false);
        store.setBool("music", true);
        store.setInt("plays", -42);
        store.setString("LEVEL_CONFIG_1", "1,2;3|4");
        store.setString("odd=key\\", awkward);
        store.setString("empty", "");
        store.setString("gone", "x");
        store.remove("gone");
    }
    engine::Settings again(path);
    EXPECT_FALSE(again.getBool("sound", true));
    EXPECT_TRUE(again.getBool("music", false));
    EXPECT_EQ(again.getInt("plays"), -42);
    EXPECT_EQ(again.getString("LEVEL_CONFIG_1"), "1,2;3|4");
    EXPECT_EQ(again.getString("odd=key\\"), awkward);
    EXPECT_TRUE(again.has("empty"));
    EXPECT_EQ(again.getString("empty", "default"), "");
    EXPECT_FALSE(again.has("gone"));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(Settings, BatchedWritesReachTheDiskTogetherWhenTheOutermostBatchEnds) {
    TempFolder folder;
    const std::string path = folder.file("store.txt");
    engine::Settings store(path);
    {
        const engine::Settings::Batch outer(store);
        store.setString("a", "1");
        {
            const engine::Settings::Batch inner(store);
            store.setInt("b", 2);
        }
        EXPECT_EQ(store.getInt("b"), 2);  // reads see the change at once
        EXPECT_FALSE(std::filesystem::exists(path)) << "nothing written before the outer batch ends";
    }
    engine::Settings again(path);
    EXPECT_EQ(again.getString("a"), "1");
    EXPECT_EQ(again.getInt("b"), 2);
    store.setString("c", "3");  // after the batch, every write goes to disk at once again
    EXPECT_EQ(engine::Settings(path).getString("c"), "3");
}

TEST(Settings, MissingOrMistypedValuesGiveTheDefault) {
    TempFolder folder;
    engine::Settings store(folder.file("store.txt"));
    EXPECT_EQ(store.getInt("absent", 7), 7);
    EXPECT_TRUE(store.getBool("absent", true));
    EXPECT_EQ(store.getString("absent", "d"), "d");
    store.setString("word", "abc");
    store.setString("huge", "99999999999999");
    EXPECT_EQ(store.getInt("word", 5), 5);
    EXPECT_EQ(store.getInt("huge", 5), 5);
    EXPECT_TRUE(store.getBool("word", true));
}

TEST(Settings, BrokenFileIsKeptAsBackupAndStoreStartsFromDefaults) {
    struct Case {
        const char* name;
        std::string contents;
    };
    const Case cases[] = {
        {"garbage", "\x01\x02 not a store"},
        {"cut short", "# glint settings 1\nsound=true\n"},
        {"bad escape", "# glint settings 1\nsound=tr\\que\n# end\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.write("store.txt", c.contents);
        LogCapture logs;
        engine::Settings store(path);
        EXPECT_FALSE(store.has("sound"));
        EXPECT_EQ(logs.count("store.txt"), 1);
        EXPECT_EQ(readFile(path + ".bad"), c.contents);
        store.setBool("sound", true);
        engine::Settings again(path);
        EXPECT_TRUE(again.getBool("sound"));
    }
}

TEST(Settings, SharedStoreFollowsTheDataFolder) {
    TempFolder first;
    TempFolder second;
    ScopedEnv dataDir("GLINT_DATA_DIR", first.path().c_str());
    EXPECT_EQ(engine::Settings::settingsFolder(), first.path());
    engine::Settings& shared = engine::Settings::shared();
    shared.reload();
    shared.setInt("where", 1);
    EXPECT_EQ(std::filesystem::path(shared.filePath()).parent_path(), first.path());

    ScopedEnv movedDataDir("GLINT_DATA_DIR", second.path().c_str());
    shared.reload();
    EXPECT_FALSE(shared.has("where"));
    EXPECT_EQ(std::filesystem::path(shared.filePath()).parent_path(), second.path());
}

TEST(Settings, DataFolderFallsBackToXdgThenHome) {
    ScopedEnv noDataDir("GLINT_DATA_DIR", nullptr);
    ScopedEnv home("HOME", "/home/player");
    engine::Settings::setAppName("SomeGame");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg");
        EXPECT_EQ(engine::Settings::settingsFolder(), "/tmp/xdg/SomeGame");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(engine::Settings::settingsFolder(), "/home/player/.local/share/SomeGame");
    }
    engine::Settings::setAppName("GlintCascade");
}

// A writer killed at a random moment must leave the old or the new file, never a broken one.
TEST(Settings, KilledWriterLeavesOldOrNewContents) {
    TempFolder folder;
    const std::string path = folder.file("store.txt");
    const std::string payload(64 * 1024, 'p');  // large enough that a write takes a while
    const auto valueFor = [&](int round) { return std::to_string(round) + "|" + payload; };
    {
        engine::Settings store(path);
        store.setString("untouched", "still here");
        store.setString("value", valueFor(0));
    }
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    int expected = 0;
    int replaced = 0;
    const int kRounds = 200;
    for (int round = 1; round <= kRounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::setLogSink([](const std::string&) {});
            engine::Settings store(path);
            store.setString("value", valueFor(round));
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        LogCapture logs;
        engine::Settings store(path);
        ASSERT_TRUE(logs.lines.empty()) << "round " << round << ": " << logs.lines.front();
        ASSERT_EQ(store.getString("untouched"), "still here") << "round " << round;
        const std::string found = store.getString("value");
        if (found == valueFor(round)) {
            expected = round;
            ++replaced;
        } else {
            ASSERT_EQ(found, valueFor(expected)) << "round " << round;
        }
        ASSERT_FALSE(std::filesystem::exists(path + ".bad"));
    }
    RecordProperty("rounds_with_new_value", replaced);
}

}  // namespace
