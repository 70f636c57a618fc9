#pragma once

#include <cstddef>
#include <optional>

namespace engine {

// Reads the pixel size a PNG or JPEG file states in its header, without decoding the picture: a
// picture is checked against what the renderer can hold before anything is decoded.
class PictureHeader {
  public:
    struct Dimensions {
        int width = 0;
        int height = 0;
    };
    // The header of every picture the game ships fits well inside this many bytes (JPEG frames
    // may come after tables and metadata).
    static constexpr size_t kHeadBytes = 64 * 1024;
    // Largest side accepted when the renderer states no limit of its own (no renderer, headless).
    static constexpr int kMaxSide = 16384;

    // The size stated by the first bytes of a PNG or JPEG file; nullopt when the bytes start no
    // such picture, the header is cut or broken, or a side is zero or beyond what an int holds.
    static std::optional<Dimensions> read(const unsigned char* bytes, size_t size);
};

}  // namespace engine
