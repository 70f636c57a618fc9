/*
 * Installs a log sink that appends to lines until destruction clears it; the sink holds this
 * object's address, so copying is forbidden.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"

// Collects the log lines written while it lives.
class LogCapture {
  public:
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};
