/*
 * Formats a printf-style message and writes it to stderr, adding a line break if the text does not
 * end in one.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace engine {

void log(const char* format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 4095 characters plus the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    const size_t length = std::strlen(buffer);
    std::fprintf(stderr, "%s%s", buffer, (length > 0 && buffer[length - 1] == '\n') ? "" : "\n");
}

}  // namespace engine
