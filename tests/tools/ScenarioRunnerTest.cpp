// The scenario runner on the real play field: swaps as touches, the boards it reports, the same
// output for the same arguments, and what it does with bad input.
#include <json/json.h>

#include "ToolsSupport.h"
#include "board/PopStagePanel.h"
#include "tools/ScenarioRunner.h"
#include "ui/OutOfMoveBanner.h"

namespace {

class ScenarioRunnerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { toolstest::prepare(); }

    // Runs the two-row fixture with the given swaps; the JSON parsed.
    Json::Value run(const std::vector<std::string>& swaps, int expectedStatus = ScenarioRunner::kOk) {
        std::vector<std::string> args = {"--line-file", toolstest::fixture("two-rows.line")};
        for (const std::string& s : swaps) {
            args.push_back("--swap");
            args.push_back(s);
        }
        ScenarioOptions options;
        std::string error;
        EXPECT_TRUE(ScenarioOptions::parse(args, options, error)) << error;
        EXPECT_EQ(ScenarioRunner::run(options, json, error), expectedStatus) << error;
        Json::Value root;
        Json::Reader reader;
        EXPECT_TRUE(reader.parse(json, root)) << json;
        return root;
    }
    static Json::Value cell(const Json::Value& snap, int row, int col) {
        for (const Json::Value& c : snap["cells"]) {
            if (c["row"].asInt() == row && c["col"].asInt() == col) return c;
        }
        return Json::Value();
    }

    std::string json;
};

// The fixture, top row first (L: iron lock, '+' ice of strength 2, _ empty cell, . hole):
//   2 3 1 5 3L _ . . .
//  +1 1 2 3 1 4 4 5 4
TEST_F(ScenarioRunnerTest, ReportsEveryBoardCellInHashOrderWithCoversAndGround) {
    const Json::Value root = run({});
    EXPECT_EQ(root["level"].asInt(), 1);
    EXPECT_EQ(root["seed"].asInt(), 1);
    const Json::Value& start = root["start"];
    EXPECT_EQ(start["state"].asString(), "playing");
    EXPECT_EQ(start["movesLeft"].asInt(), 10);
    ASSERT_EQ(start["goals"].size(), 1u);
    EXPECT_EQ(start["goals"][0][0].asInt(), 1);
    EXPECT_EQ(start["goals"][0][1].asInt(), 10);
    EXPECT_EQ(start["collected"][0].asInt(), 0);
    ASSERT_EQ(start["cells"].size(), 15u);
    int previous = -1;
    for (const Json::Value& c : start["cells"]) {
        const int hash = c["row"].asInt() * 9 + c["col"].asInt();
        EXPECT_GT(hash, previous);
        previous = hash;
    }
    EXPECT_EQ(cell(start, 0, 0)["ground"][0].asInt(), 4002);
    EXPECT_EQ(cell(start, 0, 0)["ground"][1].asInt(), 2);
    EXPECT_TRUE(cell(start, 0, 1)["ground"].isNull());
    EXPECT_EQ(cell(start, 1, 4)["covers"][0][0].asInt(), 2003);
    EXPECT_EQ(cell(start, 1, 4)["covers"][0][1].asInt(), 1);
    const Json::Value empty = cell(start, 1, 5);
    EXPECT_EQ(empty["kind"].asInt(), 1000);
    EXPECT_EQ(empty["colour"].asInt(), 0);
    EXPECT_EQ(empty["magic"].asInt(), 3001);
    EXPECT_EQ(empty["covers"].size(), 0u);
    EXPECT_TRUE(cell(start, 1, 6).isNull());  // a hole is no board cell
}

TEST_F(ScenarioRunnerTest, AMatchingSwapSpendsAMoveAndOthersChangeNothing) {
    // Up from (0,2): the 1 above comes down and lines up with (0,0) and (0,1).
    // Then: towards an empty cell, from an empty cell, and a swap that makes no line.
    const Json::Value root = run({"0,2,up", "0,0,up", "1,5,left", "0,6,right"});
    const Json::Value& moves = root["moves"];
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_TRUE(moves[0]["accepted"].asBool());
    const Json::Value& after = moves[0]["after"];
    EXPECT_EQ(after["movesLeft"].asInt(), 9);
    EXPECT_EQ(after["score"].asInt(), 30);
    EXPECT_EQ(after["goals"][0][1].asInt(), 7);
    EXPECT_EQ(after["collected"][0].asInt(), 3);  // the runner waits for the goal icons to land
    EXPECT_EQ(cell(after, 0, 0)["ground"][1].asInt(), 1);
    EXPECT_EQ(cell(after, 0, 0)["colour"].asInt(), 2);  // fallen from above
    EXPECT_EQ(cell(after, 1, 0)["kind"].asInt(), 1000);
    for (int i = 1; i < 4; ++i) {
        EXPECT_FALSE(moves[i]["accepted"].asBool()) << i;
        EXPECT_EQ(moves[i]["after"], after) << i;
    }
}

TEST_F(ScenarioRunnerTest, TheSameArgumentsGiveTheSameBytes) {
    ScenarioOptions options;
    std::string error;
    ASSERT_TRUE(ScenarioOptions::parse(
        {"--level", "3", "--seed", "77", "--swap", "4,4,up", "--swap", "2,3,right", "--swap", "5,1,down"},
        options, error));
    std::string first, second;
    ASSERT_EQ(ScenarioRunner::run(options, first, error), ScenarioRunner::kOk) << error;
    ASSERT_EQ(ScenarioRunner::run(options, second, error), ScenarioRunner::kOk) << error;
    EXPECT_EQ(first, second);
    options.seed = 78;
    ASSERT_EQ(ScenarioRunner::run(options, second, error), ScenarioRunner::kOk) << error;
    EXPECT_NE(first, second);
}

// A board that does not settle in time ends the run with what was gathered so far.
TEST_F(ScenarioRunnerTest, ABoardThatDoesNotSettleInTimeStopsTheRun) {
    ScenarioOptions options;
    std::string error, out;
    ASSERT_TRUE(ScenarioOptions::parse({"--level", "1", "--swap", "0,1,up"}, options, error));
    options.settleLimit = 1.0;  // the goal banner alone stays 3.4 s
    EXPECT_EQ(ScenarioRunner::run(options, out, error), ScenarioRunner::kNotSettled);
    Json::Value root;
    ASSERT_TRUE(Json::Reader().parse(out, root)) << out;
    EXPECT_EQ(root["start"]["movesLeft"].asInt(), 15);
    EXPECT_EQ(root["moves"].size(), 0u);
}

TEST_F(ScenarioRunnerTest, BadLineFilesAreRefusedWithTheirName) {
    const std::string empty = ::testing::TempDir() + "/empty.line";
    { std::ofstream(empty) << "\n  \n"; }
    const std::vector<std::pair<std::string, std::string>> cases = {
        {toolstest::fixture("broken.line"), "MOVE value \"abc\" is not 1..999"},
        {toolstest::fixture("no-such.line"), "cannot read"},
        {empty, "holds no level line"},
    };
    for (const auto& [path, words] : cases) {
        std::string line, error;
        EXPECT_FALSE(ScenarioRunner::readLineFile(path, line, error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(words), std::string::npos) << error;
        ScenarioOptions options;
        options.lineFile = path;
        std::string json;
        EXPECT_EQ(ScenarioRunner::run(options, json, error), ScenarioRunner::kBadInput);
        EXPECT_TRUE(json.empty());
    }
}

}  // namespace

namespace {

// With no host the last move loses the level; with the desktop host a video is offered, and
// watching it grants moves and hands the board back.
TEST_F(ScenarioRunnerTest, OutOfMovesEndsInTheFailedDialogOrTheVideoOffer) {
    for (const auto& [host, state] :
         std::vector<std::pair<std::string, std::string>>{{"none", "lost"}, {"video", "outOfMoves"}}) {
        ScenarioOptions options;
        std::string error, out;
        ASSERT_TRUE(ScenarioOptions::parse({"--line-file", toolstest::fixture("one-move.line"), "--host",
                                            host, "--swap", "0,2,up", "--swap", "0,6,right"},
                                           options, error));
        ASSERT_EQ(ScenarioRunner::run(options, out, error), ScenarioRunner::kOk) << error;
        Json::Value root;
        ASSERT_TRUE(Json::Reader().parse(out, root));
        EXPECT_EQ(root["moves"][0]["after"]["state"].asString(), state) << host;
        EXPECT_EQ(root["moves"][0]["after"]["movesLeft"].asInt(), 0);
        // Once the level has ended no touch reaches the board.
        EXPECT_FALSE(root["moves"][1]["accepted"].asBool());
        EXPECT_EQ(root["moves"][1]["after"], root["moves"][0]["after"]);
    }

    HeadlessStage stage(ToolHost::Video);
    stage.startWithLine(toolstest::fixtureLine("one-move.line"), 1);
    ASSERT_TRUE(stage.waitForPlayer(true));
    ASSERT_TRUE(stage.swap({0, 2, SwapDirection::Up}, true).accepted);
    auto* banner = stage.panel().childByTag<OutOfMoveBanner>(PopStagePanel::kTagOutOfMoveBanner);
    ASSERT_NE(banner, nullptr);
    banner->onWatchAD(nullptr);
    ASSERT_TRUE(stage.waitForPlayer(true));
    EXPECT_EQ(stage.state(), PlayState::Playing);
    EXPECT_EQ(stage.panel().getMovesLeft(), 5);
}

// The tools' number reader keeps every value within its bound, however small the bound is.
TEST(ToolNumberTest, ValuesBeyondTheBoundAreRefused) {
    struct Case {
        const char* text;
        unsigned long long max;
        bool read;
    };
    const Case cases[] = {{"1", 1, true},
                          {"2", 1, false},
                          {"9", 0, false},
                          {"10", 9, false},
                          {"70", 70, true},
                          {"71", 70, false},
                          {"18446744073709551615", ~0ull, true},
                          {"18446744073709551616", ~0ull, false},
                          {"", 5, false},
                          {"-1", 5, false}};
    for (const Case& c : cases) {
        unsigned long long value = 0;
        EXPECT_EQ(readToolNumber(c.text, c.max, value), c.read) << c.text << " max " << c.max;
        if (c.read) {
            EXPECT_LE(value, c.max) << c.text;
        }
    }
}

}  // namespace
