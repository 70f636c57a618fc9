#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"

namespace {

struct CapturedLog {
    CapturedLog() { engine::setLogSink([this](const std::string& line) { lines.push_back(line); }); }
    ~CapturedLog() { engine::setLogSink(nullptr); }
    std::vector<std::string> lines;
};

}  // namespace

TEST(Log, LongLinesArriveWholeAndOneTrailingBreakIsDropped) {
    CapturedLog captured;
    const std::string levelLine(9000, 'x');
    engine::log(", {%d, \"%s\"},", 71, levelLine.c_str());
    engine::log("short %s\n", "line");
    ASSERT_EQ(captured.lines.size(), 2u);
    EXPECT_EQ(captured.lines[0], ", {71, \"" + levelLine + "\"},");
    EXPECT_EQ(captured.lines[1], "short line");
}
