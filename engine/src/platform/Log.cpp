#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {
std::function<void(const std::string&)>& logSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}
}  // namespace

void log(const char* format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    size_t length = std::strlen(buffer);
    if (length > 0 && buffer[length - 1] == '\n') buffer[--length] = '\0';
    if (const auto& sink = logSink()) {
        sink(std::string(buffer, length));
        return;
    }
    std::fprintf(stderr, "%s\n", buffer);
}

void setLogSink(std::function<void(const std::string&)> sink) {
    logSink() = std::move(sink);
}

}  // namespace engine
