#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A picture carried inside a text file the way particle editors store one: base64 of a PNG file,
// the PNG itself gzip'd (or zlib'd) or plain.
class EmbeddedPicture {
  public:
    // Most bytes a picture may inflate to; a stream that would give more is refused as it inflates.
    static constexpr size_t kMaxBytes = 8u << 20;
    // Largest side of the picture (its header is checked before anything is decoded).
    static constexpr int kMaxSide = 2048;

    // The PNG file's bytes from base64 text; nullopt with `problem` set (a short phrase) when the text
    // is not base64 or fromBytes refuses what it holds.
    static std::optional<std::vector<unsigned char>> fromText(std::string_view text, std::string& problem);
    // The PNG file's bytes from what a <data> value or decoded text holds; nullopt with `problem` set
    // when the compressed stream is corrupt, cut short or inflates past kMaxBytes, or the result is
    // not a PNG picture of at most kMaxSide on each side.
    static std::optional<std::vector<unsigned char>> fromBytes(std::vector<unsigned char> bytes,
                                                               std::string& problem);
};

}  // namespace engine
