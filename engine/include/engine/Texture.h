#pragma once

#include "engine/Ref.h"

namespace engine {

// A picture held by the drawing back end. The engine only knows its size in pixels and whether it
// is smoothed; back ends derive from it to keep their own handle. Created by the Graphics service.
class Texture : public Object {
  public:
    Texture(int widthPixels, int heightPixels) : width_(widthPixels), height_(heightPixels) {}

    // Width in pixels (one pixel is one design unit).
    int width() const { return width_; }
    // Height in pixels.
    int height() const { return height_; }
    // True when sampled with smoothing (the default); false asks for nearest-neighbour sampling.
    bool isSmooth() const { return smooth_; }
    // Switches smoothing; affects every node drawing this texture (the next frame is drawn).
    virtual void setSmooth(bool smooth);

  private:
    int width_;
    int height_;
    bool smooth_ = true;
};

}  // namespace engine
