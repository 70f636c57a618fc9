#pragma once

namespace engine {

// Writes one printf-style line to standard error (a line break is added when missing).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
