/*
 * Checks the key-value store that keeps settings in a text file: values survive reopening, bad
 * values fall back to defaults, broken files are set aside as backups, and several processes can
 * write to one file. Most tests write through one store object and then open a second on the same
 * path, which shows what really reached the disk rather than what is held in memory. The later
 * tests fork children that write at the same time or are killed in the middle of a write. Others
 * steer the choice of data folder through environment variables.
 */
#include "engine/Settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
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
    // A file that cannot be opened also reads as empty text here.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Settings, ValuesSurviveReopeningIncludingAwkwardText) {
    TempFolder folder;
    // The "nested" folder does not exist yet, so the store has to create it on the way to its
    // first write.
    const std::string path = folder.file("nested/store.txt");
    // Line breaks, "=" and backslashes have a meaning in the file's own format, so they come back
    // intact only if the store escapes them. The same goes for the key "odd=key\" below.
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
    // A stored empty value is a value: it wins over the default, and has() reports it.
    EXPECT_EQ(again.getString("empty", "default"), "");
    EXPECT_FALSE(again.has("gone"));
    // The temporary file used while saving must not be left behind.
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
            // The end of the inner batch must not write; only the outermost one does.
            store.setInt("b", 2);
        }
        EXPECT_EQ(store.getInt("b"), 2);  // reads see the change at once
        EXPECT_FALSE(std::filesystem::exists(path)) << "nothing written before the outer batch ends";
    }
    engine::Settings again(path);
    EXPECT_EQ(again.getString("a"), "1");
    EXPECT_EQ(again.getInt("b"), 2);
    store.setString("c", "3");  // after the batch, every write goes to disk at once again
    // Opened while the first store is still alive, so the value can only have come from the file.
    EXPECT_EQ(engine::Settings(path).getString("c"), "3");
}

TEST(Settings, MissingOrMistypedValuesGiveTheDefault) {
    TempFolder folder;
    engine::Settings store(folder.file("store.txt"));
    EXPECT_EQ(store.getInt("absent", 7), 7);
    EXPECT_TRUE(store.getBool("absent", true));
    EXPECT_EQ(store.getString("absent", "d"), "d");
    store.setString("word", "abc");
    // All digits, but too large for an int, so it counts as mistyped instead of being cut to fit.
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
    // In turn: no header line, no "# end" line, an unknown escape "\q", and nothing at all. The
    // second and third also carry a line for "sound", which must not be taken over from a file
    // that is broken elsewhere.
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
        // The backup holds the broken contents byte for byte, so nothing the player had is lost.
        EXPECT_EQ(readFile(path + ".bad"), c.contents);
        store.setBool("sound", true);
        // A new store can be saved at the old path once the broken file has been moved away.
        engine::Settings again(path);
        EXPECT_TRUE(again.getBool("sound"));
    }
}

// Files that are not a store's, read as they come: nothing hangs, nothing is read without end,
// every broken file is kept (numbered, never over an earlier one) and a store that could not be
// read is never overwritten.
TEST(Settings, StrangeFilesAreReadSafelyAndNothingUnreadIsLost) {
    {
        SCOPED_TRACE("a FIFO is not read (opening it would wait for a writer for ever)");
        TempFolder folder;
        const std::string path = folder.file("store.txt");
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        LogCapture logs;
        engine::Settings store(path);
        EXPECT_EQ(logs.count("not a regular file"), 1);
        // lstat looks at the entry itself without opening it, so the check cannot block on the
        // FIFO either. The type shows that the FIFO was moved aside, not copied.
        struct stat kept {};
        ASSERT_EQ(::lstat((path + ".bad").c_str(), &kept), 0);
        EXPECT_TRUE(S_ISFIFO(kept.st_mode));
        // With the FIFO out of the way the path is free for a regular file again.
        store.setInt("plays", 3);
        EXPECT_EQ(engine::Settings(path).getInt("plays"), 3);
    }
    {
        SCOPED_TRACE("a link to an endless device is not read into memory");
        TempFolder folder;
        const std::string path = folder.file("store.txt");
        std::filesystem::create_symlink("/dev/zero", path);
        LogCapture logs;
        engine::Settings store(path);
        EXPECT_EQ(logs.count("not a regular file"), 1);
        // The link itself is renamed; the device it points to stays untouched.
        EXPECT_TRUE(std::filesystem::is_symlink(path + ".bad"));
    }
    {
        SCOPED_TRACE("a second broken file is kept beside the first");
        TempFolder folder;
        const std::string path = folder.write("store.txt", "first broken");
        { engine::Settings first(path); }
        // Puts a new broken file at the path the first store has just cleared, so ".bad" is
        // already taken when the second one opens.
        folder.write("store.txt", "second broken");
        { engine::Settings second(path); }
        EXPECT_EQ(readFile(path + ".bad"), "first broken");
        EXPECT_EQ(readFile(path + ".bad.2"), "second broken");
    }
    {
        SCOPED_TRACE("Windows line ends are read");
        TempFolder folder;
        const std::string path =
            folder.write("store.txt", "# glint settings 1\r\nsound=false\r\nplays=7\r\n# end\r\n");
        LogCapture logs;
        // Were the carriage returns kept, "false\r" would not be a bool and the "# end" line would
        // not match.
        engine::Settings store(path);
        EXPECT_TRUE(logs.lines.empty());
        EXPECT_FALSE(store.getBool("sound", true));
        EXPECT_EQ(store.getInt("plays"), 7);
    }
    {
        SCOPED_TRACE("a data folder that cannot be read is said so and never written over");
        TempFolder folder;
        // A plain file stands where the folder should be, so opening the path fails with an error
        // other than a missing file. The store has to tell the two apart: a missing file is a
        // normal first start, this is not.
        const std::string blocker = folder.write("data", "not a folder");
        const std::string path = blocker + "/store.txt";
        LogCapture logs;
        engine::Settings store(path);
        EXPECT_EQ(logs.count("cannot be read"), 1);
        store.setInt("plays", 1);
        EXPECT_EQ(store.getInt("plays"), 1);  // kept in memory
        EXPECT_EQ(readFile(blocker), "not a folder");
    }
}

TEST(Settings, MistypedValuesAreLoggedWithTheirKey) {
    TempFolder folder;
    engine::Settings store(folder.file("store.txt"));
    store.setString("plays", "abc");
    store.setString("big", "99999999999");
    store.setString("sound", "maybe");
    // Capturing starts after the writes, so the three lines counted below come from the three
    // reads.
    LogCapture logs;
    EXPECT_EQ(store.getInt("plays", 4), 4);
    EXPECT_EQ(store.getInt("big", 4), 4);
    EXPECT_TRUE(store.getBool("sound", true));
    ASSERT_EQ(logs.lines.size(), 3u);
    EXPECT_EQ(logs.count("\"plays\" holds \"abc\""), 1);
    EXPECT_EQ(logs.count("\"big\" holds \"99999999999\""), 1);
    EXPECT_EQ(logs.count("\"sound\" holds \"maybe\""), 1);
}

// Two copies of the game on one store (two windows, the game and a tool): each writes its own
// changes over what the other stored, through a temporary file of its own, under a lock.
TEST(Settings, TwoCopiesOnOneStoreKeepEachOthersWrites) {
    TempFolder folder;
    const std::string path = folder.file("store.txt");
    {
        engine::Settings first(path);
        // Both stores are opened before anything is written, so neither has the other's keys in
        // memory when it saves.
        engine::Settings second(path);
        first.setString("from first", "1");
        second.setString("from second", "2");
        // Removing a key that is not there must not drop the other store's writes.
        first.remove("nothing");
        engine::Settings again(path);
        EXPECT_EQ(again.getString("from first"), "1");
        EXPECT_EQ(again.getString("from second"), "2");
        EXPECT_EQ(second.update("count", [](const std::string& now) { return now + "b"; }), "b");
        // The function is given the value now on disk, not the one this store remembers: the
        // second store left "b", so the first one makes "ba".
        EXPECT_EQ(first.update("count", [](const std::string& now) { return now + "a"; }), "ba");
    }
    const int kKeysEach = 60;
    pid_t children[2];
    for (int copy = 0; copy < 2; ++copy) {
        children[copy] = ::fork();
        ASSERT_GE(children[copy], 0);
        if (children[copy] == 0) {
            int problems = 0;
            // In the child any log line counts as a problem, and the count travels back to the
            // parent as the exit status.
            engine::setLogSink([&problems](const std::string&) { ++problems; });
            // Opened after the fork, so each child has a store object of its own and they meet
            // only in the file.
            engine::Settings store(path);
            for (int i = 0; i < kKeysEach; ++i) {
                store.setString("copy" + std::to_string(copy) + "_" + std::to_string(i),
                                std::string(200, 'v'));
                // Reading and writing happen as one step under the lock. If two children could
                // both read 5, both would write 6 and one count would be lost.
                store.update("shared count", [](const std::string& now) {
                    return std::to_string(std::atoi(now.c_str()) + 1);
                });
            }
            ::_exit(problems == 0 ? 0 : 1);
        }
    }
    // _exit in the child skips destructors, so the shared temporary folder is still there for the
    // parent to check.
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy logged a failed write";
    }
    LogCapture logs;
    engine::Settings store(path);
    EXPECT_TRUE(logs.lines.empty());
    for (int copy = 0; copy < 2; ++copy) {
        for (int i = 0; i < kKeysEach; ++i) {
            ASSERT_TRUE(store.has("copy" + std::to_string(copy) + "_" + std::to_string(i)))
                << copy << " " << i;
        }
    }
    // 60 updates from each of 2 children must add up to exactly 120.
    EXPECT_EQ(store.getInt("shared count"), 2 * kKeysEach);
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        // Besides the store itself only lock files may remain, so a forgotten temporary file fails
        // here.
        EXPECT_EQ(entry.path().extension(), entry.path().filename() == "store.txt" ? ".txt" : ".lock")
            << entry.path() << " left behind";
    }
}

TEST(Settings, SharedStoreFollowsTheDataFolder) {
    TempFolder first;
    TempFolder second;
    ScopedEnv dataDir("GLINT_DATA_DIR", first.path().c_str());
    EXPECT_EQ(engine::Settings::settingsFolder(), first.path());
    engine::Settings& shared = engine::Settings::shared();
    // The shared store may already have been loaded from another folder by an earlier test;
    // reloading makes it look up the data folder again.
    shared.reload();
    shared.setInt("where", 1);
    EXPECT_EQ(std::filesystem::path(shared.filePath()).parent_path(), first.path());

    // Covers the earlier setting of the same variable and is undone first, so the original value
    // is restored last.
    ScopedEnv movedDataDir("GLINT_DATA_DIR", second.path().c_str());
    shared.reload();
    EXPECT_FALSE(shared.has("where"));
    EXPECT_EQ(std::filesystem::path(shared.filePath()).parent_path(), second.path());
}

TEST(Settings, DataFolderFallsBackToXdgThenHome) {
    ScopedEnv noDataDir("GLINT_DATA_DIR", nullptr);
    ScopedEnv home("HOME", "/home/player");
    // The name is shared by the whole process, so it is put back at the end for the tests that
    // follow.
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

// Where there is no XDG the profile lives in the folder the platform names; on a Linux desktop that
// folder follows the same rules, which lets the query be checked here.
TEST(Settings, PlatformDataFolderIsMadeAndNamedWithoutATrailingSlash) {
    TempFolder home;
    ScopedEnv homeDir("HOME", home.path().c_str());
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    engine::Settings::setAppName("SomeGame");
    // Unlike a plain lookup, this call also creates the folder, which is checked below.
    const std::string folder = engine::Settings::platformDataFolder();
    engine::Settings::setAppName("GlintCascade");
    EXPECT_EQ(folder, home.path() + "/.local/share/SomeGame");
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    // With neither HOME nor XDG_DATA_HOME set there is nowhere to put the profile: the answer is
    // an empty path and one log line.
    ScopedEnv noHome("HOME", nullptr);
    LogCapture logs;
    EXPECT_EQ(engine::Settings::platformDataFolder(), "");
    EXPECT_EQ(logs.count("names no folder for the profile"), 1);
}

// A writer killed at a random moment must leave the old or the new file, never a broken one.
TEST(Settings, KilledWriterLeavesOldOrNewContents) {
    TempFolder folder;
    const std::string path = folder.file("store.txt");
    const std::string payload(64 * 1024, 'p');  // large enough that a write takes a while
    // The round number in front tells the values apart, as in "7|ppp...", while the length stays
    // nearly the same.
    const auto valueFor = [&](int round) { return std::to_string(round) + "|" + payload; };
    {
        engine::Settings store(path);
        store.setString("untouched", "still here");
        store.setString("value", valueFor(0));
    }
    // A fixed seed gives the same row of delays on every run with the same library. They range
    // from 0 to 3 milliseconds, so a kill can land before, during or after the write.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    // The last round whose value was found on disk. A killed round that did not get through must
    // leave exactly this one.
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

        // Any complaint while opening means that the file was left broken.
        LogCapture logs;
        engine::Settings store(path);
        ASSERT_TRUE(logs.lines.empty()) << "round " << round << ": " << logs.lines.front();
        ASSERT_EQ(store.getString("untouched"), "still here") << "round " << round;
        const std::string found = store.getString("value");
        // If round 1 got through and round 2 was killed early, the file must still hold the value
        // of round 1; a mixture of both matches neither branch.
        if (found == valueFor(round)) {
            expected = round;
            ++replaced;
        } else {
            ASSERT_EQ(found, valueFor(expected)) << "round " << round;
        }
        ASSERT_FALSE(std::filesystem::exists(path + ".bad"));
    }
    // Only recorded, not checked, because how many writes finish in time depends on the machine.
    RecordProperty("rounds_with_new_value", replaced);
}

}  // namespace
