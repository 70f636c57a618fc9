/*
 * Runs the built glint-cli as a separate process and judges it by exit status and standard output.
 * Status 0 means success, 1 means that check found faulty levels, and 2 means that the arguments
 * or the file were refused. The cases cover printing the built-in lines, checking files of lines
 * or maps, and playing levels from them. Temporary files go to the build folder with the process
 * id in most names, and are removed at the end of the test.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <fstream>

#include "level/BuiltinLevels.h"

namespace {

// A status of -1 means the command could not be started or did not exit normally, so it matches
// none of the expected statuses.
struct CliRun {
    int status = -1;
    std::string out;
};

// Runs glint-cli from the build folder with the arguments, capturing standard output.
CliRun glintCli(const std::string& args) {
    CliRun run;
    // Error output is thrown away, so out holds nothing but what the tool prints as its result.
    const std::string command = std::string(GLINT_BUILD_DIR) + "/glint-cli " + args + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    // pclose waits for the command and returns a wait status, not the exit code. On Linux an exit
    // with 2 arrives as 512, and WEXITSTATUS brings back the 2.
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(GlintCli, PrintsTheBuiltInLines) {
    const CliRun all = glintCli("levels");
    EXPECT_EQ(all.status, 0);
    std::string expected;
    for (const newLevelInfo& info : BuiltinLevels::table()) expected += info.text + "\n";
    EXPECT_EQ(all.out, expected);

    const CliRun one = glintCli("level 33");
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out, BuiltinLevels::table()[32].text + "\n");
}

TEST(GlintCli, BadArgumentsExitWithTwo) {
    // Covers a missing command or number, numbers just outside 1 to 70, trailing letters as in
    // "3x", a surplus argument and a file that is not there.
    for (const char* args : {"", "nonsense", "level", "level 0", "level 71", "level 3x", "level -1",
                             "levels 2", "check", "check /nonexistent/levels.txt"}) {
        EXPECT_EQ(glintCli(args).status, 2) << args;
    }
}

// Files no level line file can be: a device that never ends, a FIFO without a writer, a folder.
// Each is refused at once, by check and by play alike.
TEST(GlintCli, EndlessOrStrangeFilesAreRefusedAtOnce) {
    // Opening a FIFO for reading normally blocks until a writer comes, so a tool that simply
    // opened it would hang this test.
    const std::string fifo = std::string(GLINT_BUILD_DIR) + "/level-test-fifo-" + std::to_string(::getpid());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& file : {std::string("/dev/zero"), fifo, std::string(GLINT_TEST_DIR)}) {
        EXPECT_EQ(glintCli("check " + file).status, 2) << file;
        EXPECT_EQ(glintCli("play --line-file " + file).status, 2) << file;
    }
    std::remove(fifo.c_str());
}

// A line check refuses is not played either: its move budget would overflow the score's bonus.
TEST(GlintCli, PlayRefusesTheHeaderCheckRefuses) {
    std::string line = BuiltinLevels::table()[0].text;
    const size_t moves = line.find("MOVE:");
    // Replaces everything from "MOVE:" up to the next "<>", so "MOVE:15" becomes "MOVE:999999999"
    // and the rest of the line stays valid.
    line.replace(moves, line.find("<>", moves) - moves, "MOVE:999999999");
    const std::string file =
        std::string(GLINT_BUILD_DIR) + "/level-test-huge-moves-" + std::to_string(::getpid());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the tool reads it.
    std::ofstream(file) << line << "\n";
    EXPECT_EQ(glintCli("check " + file).status, 1);
    // To check, the fault is a finding and gives 1; to play, the file is unusable and gives 2.
    EXPECT_EQ(glintCli("play --line-file " + file).status, 2);
    std::remove(file.c_str());
}

TEST(GlintCli, CheckReportsEveryFaultyLine) {
    const CliRun run = glintCli(std::string("check ") + GLINT_TEST_DIR + "/fixtures/lines-with-faults.txt");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("line 1: ok\n"), std::string::npos) << run.out;
    // Cells are numbered row by row, nine to a row, both counted from 0: cell 40 is 4 * 9 + 4.
    EXPECT_NE(run.out.find("line 3: cell 40 (row 4, col 4): cover 2003_9 strength is not 1..3\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("line 3: a bubble level without bubbles\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("line 4: ok\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("3 line(s) checked, 1 with problems"), std::string::npos) << run.out;
}

TEST(GlintCli, CheckPassesTheShippedLevels) {
    const std::string file = std::string(GLINT_BUILD_DIR) + "/level-test-shipped-lines.txt";
    // The tool's own output is fed back to it, so what levels prints must be a file that check
    // accepts.
    ASSERT_EQ(std::system((std::string(GLINT_BUILD_DIR) + "/glint-cli levels > " + file).c_str()), 0);
    const CliRun run = glintCli("check " + file);
    EXPECT_EQ(run.status, 0) << run.out;
    std::remove(file.c_str());
}

}  // namespace

namespace {

TEST(GlintCli, CheckOfAMapNamesTheMapFilesLines) {
    const std::string map = std::string(GLINT_TEST_DIR) + "/fixtures/scratch-map.txt";
    const CliRun run = glintCli("check --maps " + map);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find(map + ":2: level 101: ok\n"), std::string::npos) << run.out;
    // The number after the path is the line in the map file, so the author can go straight to the
    // fault.
    EXPECT_NE(
        run.out.find(
            map + ":18: level 7: cell 40 (row 4, col 4): ground strength \"4\" is not one the game uses\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("2 level(s) checked, 1 with problems"), std::string::npos) << run.out;

    // Limited to the good level, the same file passes: the faulty level 7 is neither reported nor
    // counted.
    const CliRun one = glintCli("check --maps " + map + " --level 101");
    EXPECT_EQ(one.status, 0) << one.out;
    EXPECT_NE(one.out.find("1 level(s) checked, 0 with problems"), std::string::npos) << one.out;
    // Refused are a level the map does not have, a missing path, a surplus argument, a missing
    // file, and play or autoplay calls that do not fit a map.
    for (const std::string& args : std::vector<std::string>{
             "check --maps " + map + " --level 5", "check --maps", "check --maps " + map + " 3",
             "check --maps /nonexistent/map.txt", "play --maps " + map, "autoplay --maps " + map + " --all",
             "autoplay --line-file /nonexistent"}) {
        EXPECT_EQ(glintCli(args).status, 2) << args;
    }
}

TEST(GlintCli, AutoplayAndPlayTakeAnyLevelOfAMap) {
    const std::string map = std::string(GLINT_TEST_DIR) + "/fixtures/scratch-map.txt";
    const CliRun autoplay = glintCli("autoplay --maps " + map + " --level 101 --games 2 --json");
    EXPECT_EQ(autoplay.status, 0) << autoplay.out;
    // Compares the start of the JSON text as printed, so the order of the keys and the spacing
    // matter too.
    EXPECT_NE(
        autoplay.out.find("{\"level\": 101, \"type\": 1, \"moves\": 20, \"goals\": [4003, 1], \"games\": 2"),
        std::string::npos)
        << autoplay.out;
    const CliRun play = glintCli("play --maps " + map + " --level 101");
    EXPECT_EQ(play.status, 0);
    // The output must begin with this level's object, with nothing printed before it.
    EXPECT_EQ(play.out.rfind("{\"level\": 101, ", 0), 0u) << play.out;
}

}  // namespace
