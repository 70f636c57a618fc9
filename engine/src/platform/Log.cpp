/*
 * Formats a line once and hands it to a sink if one is set, otherwise to the optional log file and
 * then to either SDL's log or standard error. Output, tag and file settings live in one state
 * object behind a mutex. That mutex is not recursive, so it must be released before anything that
 * logs or goes through SDL's log, since the logcat writer takes it again.
 */
#include "engine/Log.h"

#include <SDL.h>
#ifdef __ANDROID__
#include <android/log.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace engine {

namespace {

#ifdef __ANDROID__
const LogOutput kDefaultOutput = LogOutput::SdlLog;
#else
const LogOutput kDefaultOutput = LogOutput::StandardError;
#endif
// SDL cuts a message at SDL_MAX_LOG_MESSAGE bytes (its terminating zero included); longer lines go in
// pieces this long.
const size_t kSdlPieceBytes = SDL_MAX_LOG_MESSAGE - 96;

// An empty function means no sink is set. Being a local static, it is ready even for a line logged
// during static initialisation.
std::function<void(const std::string&)>& logSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

// The mutex guards all the other fields; fileBytes and fileFull describe the currently open file
// and are reset with it.
struct LogState {
    std::mutex mutex;
    LogOutput output = kDefaultOutput;
    std::string tag = "engine";
    std::FILE* file = nullptr;
    long fileBytes = 0;
    bool fileFull = false;
};

LogState& state() {
    static LogState logState;
    return logState;
}

#ifdef __ANDROID__
SDL_LogOutputFunction sdlOwnOutput = nullptr;

// The game's lines carry its own tag in logcat; SDL's own lines keep SDL's.
void writeToLogcat(void*, int category, SDL_LogPriority priority, const char* message) {
    if (category != SDL_LOG_CATEGORY_APPLICATION) {
        if (sdlOwnOutput) sdlOwnOutput(nullptr, category, priority, message);
        return;
    }
    std::string tag;
    {
        const std::lock_guard<std::mutex> lock(state().mutex);
        tag = state().tag;
    }
    __android_log_write(ANDROID_LOG_INFO, tag.c_str(), message);
}

void routeSdlLogToLogcat() {
    static std::once_flag once;
    // Must run once: a second pass would fetch writeToLogcat as SDL's own function, and it would
    // then call itself without end for SDL's lines.
    std::call_once(once, [] {
        void* ignored = nullptr;
        SDL_LogGetOutputFunction(&sdlOwnOutput, &ignored);
        SDL_LogSetOutputFunction(writeToLogcat, nullptr);
    });
}
#endif

// Sends a line through SDL's log, in pieces that SDL does not cut, never inside a UTF-8 character.
void writeToSdlLog(const std::string& line) {
#ifdef __ANDROID__
    routeSdlLogToLogcat();
#endif
    size_t start = 0;
    // The body runs at least once, so an empty line is still sent.
    do {
        size_t end = std::min(line.size(), start + kSdlPieceBytes);
        // line[end] would begin the next piece. While it is a continuation byte (binary 10xxxxxx)
        // the cut moves back: if it fell between the two bytes of "é", C3 and A9, it moves to
        // before C3. Stopping at start + 1 keeps each piece non-empty, so the loop ends even on
        // malformed text.
        while (end < line.size() && end > start + 1 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            --end;
        const std::string piece = line.substr(start, end - start);
        SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_INFO, "%s", piece.c_str());
        start = end;
    } while (start < line.size());
}

void writeToFile(LogState& log, const std::string& line) {
    if (!log.file || log.fileFull) return;
    const long size = static_cast<long>(line.size()) + 1;
    // The line that would pass the limit is dropped whole, and fileFull keeps out later ones, even
    // those short enough to fit.
    if (log.fileBytes + size > kMaxLogFileBytes) {
        std::fputs("(the log file is full: later lines went to the log only)\n", log.file);
        std::fflush(log.file);
        log.fileFull = true;
        return;
    }
    std::fwrite(line.data(), 1, line.size(), log.file);
    std::fputc('\n', log.file);
    std::fflush(log.file);  // a crash right after still leaves the line in the report
    log.fileBytes += size;
}

}  // namespace

void log(const char* format, ...) {
    // Long lines (a stored level line, say) are formatted in full, never cut at a fixed buffer size.
    char stackBuffer[1024];
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_list again;
    va_copy(again, args);
    const int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
    va_end(args);
    std::string line;
    // Formatting failed; the raw format string still shows which message it was.
    if (needed < 0) {
        line = format;
    } else if (static_cast<size_t>(needed) < sizeof stackBuffer) {
        line.assign(stackBuffer, static_cast<size_t>(needed));
    } else {
        // The count leaves out the terminating zero: 1023 characters fit the stack buffer, 1024 do
        // not. The extra byte takes the zero and is then cut off.
        line.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(line.data(), line.size(), format, again);
        line.resize(static_cast<size_t>(needed));
    }
    va_end(again);
    // The outputs end lines themselves, so one trailing newline is removed to avoid a blank line.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    // A sink replaces the other outputs: the log file gets nothing either.
    if (const auto& sink = logSink()) {
        sink(line);
        return;
    }
    LogOutput output;
    {
        LogState& log = state();
        const std::lock_guard<std::mutex> lock(log.mutex);
        writeToFile(log, line);
        output = log.output;
    }
    if (output == LogOutput::SdlLog) {
        writeToSdlLog(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void setLogSink(std::function<void(const std::string&)> sink) {
    logSink() = std::move(sink);
}

void setLogOutput(LogOutput output) {
    const std::lock_guard<std::mutex> lock(state().mutex);
    state().output = output;
}

void setLogTag(const std::string& tag) {
    if (tag.empty()) return;
    const std::lock_guard<std::mutex> lock(state().mutex);
    state().tag = tag;
}

bool setLogFile(const std::string& path) {
    std::string problem;
    {
        LogState& log = state();
        const std::lock_guard<std::mutex> lock(log.mutex);
        // The old file is closed before the new one opens, so naming the same path again simply
        // starts it afresh.
        if (log.file) std::fclose(log.file);
        log.file = nullptr;
        log.fileBytes = 0;
        log.fileFull = false;
        // An empty path turns file logging off and counts as success.
        if (path.empty()) return true;
        log.file = std::fopen(path.c_str(), "w");
        if (log.file) return true;
        // Copied out so that the message can be logged after the lock is released; log() takes the
        // same mutex and would deadlock here.
        problem = std::strerror(errno);
    }
    engine::log("LOG: cannot write the log file \"%s\": %s; logging on without it", path.c_str(),
                problem.c_str());
    return false;
}

}  // namespace engine
