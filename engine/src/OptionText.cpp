/*
 * Parses text as a finite number, failing on empty text, trailing characters or range errors; a
 * failed parse may still change out.
 */
#include "engine/OptionText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {

bool readOptionNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && *end == '\0' && std::isfinite(out);
}

}  // namespace engine
