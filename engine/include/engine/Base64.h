#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Base64 text (the standard alphabet, as property lists and particle editors write it).
class Base64 {
  public:
    // The bytes the text stands for. Spaces and line breaks anywhere are skipped; the closing "="
    // padding may be left out. nullopt when another character appears, "=" is followed by data, or
    // the length cannot be whole bytes.
    static std::optional<std::vector<unsigned char>> decode(std::string_view text);
};

}  // namespace engine
