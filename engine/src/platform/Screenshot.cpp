/*
 * Reads single pixels of a captured RGBA picture and saves the whole of it as a PNG through
 * SDL_image.
 */
#include "engine/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"

namespace engine {

namespace {
const int kBytesPerPixel = 4;
}

Color4B Screenshot::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B::transparent();
    // Rows are packed without padding: in a picture 4 wide, pixel (1, 2) starts at (2 * 4 + 1) * 4
    // = 36.
    const size_t at = (static_cast<size_t>(y) * width_ + x) * kBytesPerPixel;
    return {rgba_[at], rgba_[at + 1], rgba_[at + 2], rgba_[at + 3]};
}

bool Screenshot::savePng(const std::string& path) const {
    if (empty()) {
        log("SCREENSHOT: nothing was drawn; \"%s\" not written", path.c_str());
        return false;
    }
    // The surface borrows the pixels of rgba_ without copying them, so freeing it leaves them in
    // place.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba_.data()), width_, height_, 32,
                                           width_ * kBytesPerPixel, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("SCREENSHOT: cannot write \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) log("SCREENSHOT: cannot write \"%s\": %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
