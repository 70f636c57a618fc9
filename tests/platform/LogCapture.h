#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"

// Collects the engine's log lines while it lives. Header only: the tests of other folders
// include it by its relative path.
class LogCapture {
  public:
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Number of lines that contain `part`.
    int count(const std::string& part) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }

    std::vector<std::string> lines;
};
