#pragma once

#include <functional>
#include <string>

namespace engine {

// Writes one printf-style line to the log (a line break is added when missing): standard error on
// the desktop, SDL's log on Android (logcat, under the tag set by setLogTag); and to the log file too
// while one is open.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every log line (without its line break) instead of the log; empty restores the log.
// Tests use it to check that bad input gives its one line.
void setLogSink(std::function<void(const std::string&)> sink);

// Where the log's lines go: standard error, or SDL's log (category application, priority info; lines
// longer than one SDL message arrive as several). SDL's log is the default on Android only.
enum class LogOutput { StandardError, SdlLog };
void setLogOutput(LogOutput output);

// Names the application in the system's log (the logcat tag of the game's lines on Android).
void setLogTag(const std::string& tag);

// Copies every line to the file at `path` as well, emptied first, for players' bug reports; the file
// stops growing at kMaxLogFileBytes with a closing line saying so. False after a log line when it cannot
// be written. The empty path closes the file.
bool setLogFile(const std::string& path);
constexpr long kMaxLogFileBytes = 16L * 1024 * 1024;

}  // namespace engine
