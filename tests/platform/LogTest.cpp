/*
 * Checks engine::log on three routes: into a sink function, through SDL's log, and as a copy in a
 * file. CapturedLog and SdlLogCapture each redirect the log while they live and collect what
 * arrives, so a test creates one first and then compares the collected lines. The redirection is
 * global state, which is why their destructors undo it before the next test runs.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/Log.h"

namespace {

// The sink holds a pointer to this object, so the destructor has to take it out before `lines` is
// gone.
struct CapturedLog {
    CapturedLog() {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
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

namespace {

// Sends the log through SDL's log into a list, as on Android, while it lives.
struct SdlLogCapture {
    struct Message {
        int category;
        SDL_LogPriority priority;
        std::string text;
    };
    SdlLogCapture() {
        // The old function and its data must be read before the next call replaces them, or they
        // could not be put back.
        SDL_LogGetOutputFunction(&savedOutput, &savedData);
        SDL_LogSetOutputFunction(
            [](void* self, int category, SDL_LogPriority priority, const char* text) {
                // The text is copied into a std::string, as SDL's pointer is not to be kept after
                // the callback.
                static_cast<SdlLogCapture*>(self)->messages.push_back({category, priority, text});
            },
            this);
        engine::setLogOutput(engine::LogOutput::SdlLog);
    }
    ~SdlLogCapture() {
        // Undone in reverse order: the engine leaves SDL's log first, then SDL gets its old
        // function back.
        engine::setLogOutput(engine::LogOutput::StandardError);
        SDL_LogSetOutputFunction(savedOutput, savedData);
    }
    std::vector<Message> messages;
    SDL_LogOutputFunction savedOutput = nullptr;
    void* savedData = nullptr;
};

// Binary mode keeps line breaks as they were written. A file that cannot be opened reads as empty
// text.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(Log, ThroughSdlLongLinesArriveInPiecesThatSdlDoesNotCut) {
    SdlLogCapture sdl;
    // The odd count puts every é at an odd offset, so a cut at an even one, such as 4096, would
    // split a character: 4096 - 4001 = 95 bytes, 47 whole é and a half.
    std::string utf8 = std::string(4001, 'x');
    for (int i = 0; i < 3000; ++i) utf8 += "\xc3\xa9";  // é, two bytes each
    engine::log("short %s", "line");
    engine::log("%s", utf8.c_str());
    ASSERT_GE(sdl.messages.size(), 3u);
    EXPECT_EQ(sdl.messages[0].text, "short line");
    std::string joined;
    for (size_t i = 1; i < sdl.messages.size(); ++i) {
        const auto& message = sdl.messages[i];
        EXPECT_EQ(message.category, SDL_LOG_CATEGORY_APPLICATION);
        EXPECT_EQ(message.priority, SDL_LOG_PRIORITY_INFO);
        EXPECT_LT(message.text.size(), static_cast<size_t>(SDL_MAX_LOG_MESSAGE));
        // Bytes inside a UTF-8 character have the form 10xxxxxx, which this mask turns into 0x80;
        // the first byte of é, 0xC3, gives 0xC0 and passes.
        EXPECT_NE(static_cast<unsigned char>(message.text[0]) & 0xC0, 0x80u) << "a piece starts inside é";
        joined += message.text;
    }
    EXPECT_EQ(joined, utf8);
}

TEST(Log, LogFileCopiesTheLinesAndStopsGrowingAtItsLimit) {
    TempFolder folder;
    const std::string path = folder.file("glint.log");
    SdlLogCapture quiet;  // keeps the many lines below out of the test's output
    ASSERT_TRUE(engine::setLogFile(path));
    engine::log("first %d", 1);
    engine::log("second\n");
    // Read while the log file is still in use, so each line must have reached the file when log()
    // returns.
    EXPECT_EQ(fileText(path), "first 1\nsecond\n");

    // With its line break each line takes 1024 bytes, the step of the loop. Together with the 15
    // bytes already there, the loop offers more than the limit.
    const std::string kilobyte(1023, 'k');
    for (long written = 0; written <= engine::kMaxLogFileBytes; written += 1024)
        engine::log("%s", kilobyte.c_str());
    engine::log("after the limit");
    engine::setLogFile("");
    const std::string text = fileText(path);
    EXPECT_LE(static_cast<long>(text.size()), engine::kMaxLogFileBytes + 100);
    EXPECT_NE(text.find("the log file is full"), std::string::npos);
    EXPECT_EQ(text.find("after the limit"), std::string::npos);

    // Opened again it starts empty.
    ASSERT_TRUE(engine::setLogFile(path));
    // The exact match below also shows that a file that was full takes lines again once reopened.
    engine::log("next run");
    engine::setLogFile("");
    EXPECT_EQ(fileText(path), "next run\n");
}

TEST(Log, UnwritableLogFileIsNamedAndLoggingGoesOn) {
    TempFolder folder;
    SdlLogCapture sdl;
    EXPECT_FALSE(engine::setLogFile(folder.path()));  // a folder cannot be written as a file
    // The failure is itself reported through the log, once, so the capture has to exist before
    // setLogFile is called.
    ASSERT_EQ(sdl.messages.size(), 1u);
    EXPECT_NE(sdl.messages[0].text.find("cannot write the log file \"" + folder.path() + "\""),
              std::string::npos);
    engine::log("still logging");
    EXPECT_EQ(sdl.messages.back().text, "still logging");
}
