#pragma once

#include <string>

namespace engine {

// Reads a whole command-line value as a finite number ("3", "0.5", "-2e1"); false for empty text,
// trailing characters, overflow or infinities, leaving `out` unspecified.
bool readOptionNumber(const std::string& text, double& out);

}  // namespace engine
