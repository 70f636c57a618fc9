#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// A captured frame: RGBA bytes, rows from the top.
class Screenshot {
  public:
    Screenshot() = default;
    Screenshot(int width, int height, std::vector<uint8_t> rgba)
        : width_(width), height_(height), rgba_(std::move(rgba)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    const std::vector<uint8_t>& rgba() const { return rgba_; }
    // Colour of one pixel (origin top-left); transparent black outside the picture.
    Color4B pixel(int x, int y) const;
    // Writes the picture as a PNG file; false after one log line when it cannot.
    bool savePng(const std::string& path) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace engine
