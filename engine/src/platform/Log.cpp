#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine {

namespace {
std::function<void(const std::string&)>& logSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
}  // namespace

void log(const char* format, ...) {
    // Long lines (a stored level line, say) are formatted in full, never cut at a fixed buffer size.
    char stackBuffer[1024];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
    va_end(args);
    std::string line;
    if (needed < 0) {
        line = format;
    } else if (static_cast<size_t>(needed) < sizeof stackBuffer) {
        line.assign(stackBuffer, static_cast<size_t>(needed));
    } else {
        line.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(line.data(), line.size(), format, again);
        line.resize(static_cast<size_t>(needed));
    }
    va_end(again);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (const auto& sink = logSink()) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void setLogSink(std::function<void(const std::string&)> sink) {
    logSink() = std::move(sink);
}

}  // namespace engine
