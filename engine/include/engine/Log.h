#pragma once

#include <functional>
#include <string>

namespace engine {

// Writes one printf-style line to standard error (a line break is added when missing).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every log line (without its line break) instead of standard error; empty restores stderr.
// Tests use it to check that bad input gives its one line.
void setLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
