/*
 * Shrinks a picture by averaging each block of divisor x divisor pixels into one RGBA32 pixel. A
 * source in another format than RGB24 or RGBA32 is read through a temporary converted copy. An
 * opaque whole 2 x 2 block takes a shorter path that gives the same bytes as the general one.
 */
#include "PictureShrink.h"

#include <algorithm>
#include <cstdint>

namespace engine {

SDL_Surface* shrinkPicture(SDL_Surface* source, int divisor) {
    // A divisor of 1 would only make a copy, so it gets nullptr as a missing source does.
    if (!source || divisor < 2) return nullptr;
    // Decoders give RGB or RGBA bytes; those are read as they are (no full-size copy), others converted.
    const Uint32 format = source->format->format;
    const bool direct = format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_RGB24;
    SDL_Surface* rgba = direct ? source : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    const int bytes = rgba->format->format == SDL_PIXELFORMAT_RGB24 ? 3 : 4;
    // Rounded up so leftover pixels get a smaller block of their own: 5 columns by 2 give (5 + 1)
    // / 2 = 3, the last made from one column.
    const int w = (rgba->w + divisor - 1) / divisor;
    const int h = (rgba->h + divisor - 1) / divisor;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (out) {
        for (int y = 0; y < h; ++y) {
            Uint8* row = static_cast<Uint8*>(out->pixels) + static_cast<ptrdiff_t>(y) * out->pitch;
            const int y0 = y * divisor;
            const int y1 = std::min(rgba->h, y0 + divisor);
            const Uint8* top =
                static_cast<const Uint8*>(rgba->pixels) + static_cast<ptrdiff_t>(y0) * rgba->pitch;
            for (int x = 0; x < w; ++x) {
                const int x0 = x * divisor;
                const int x1 = std::min(rgba->w, x0 + divisor);
                Uint8* q = row + static_cast<ptrdiff_t>(x) * 4;
                if (divisor == 2 && x1 - x0 == 2 && y1 - y0 == 2) {
                    // The common case, a whole 2 x 2 block: when all four are opaque the weighted
                    // average below is the plain one, (sum + 2) / 4, without divisions.
                    const Uint8* a = top + static_cast<ptrdiff_t>(x0) * bytes;
                    const Uint8* b = a + rgba->pitch;
                    if (bytes == 3 || (a[3] == 255 && a[7] == 255 && b[3] == 255 && b[7] == 255)) {
                        for (int c = 0; c < 3; ++c)
                            q[c] = static_cast<Uint8>((a[c] + a[c + bytes] + b[c] + b[c + bytes] + 2) >> 2);
                        q[3] = 255;
                        continue;
                    }
                }
                uint32_t weighted[3] = {0, 0, 0};
                uint32_t alpha = 0;
                for (int sy = y0; sy < y1; ++sy) {
                    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) +
                                     static_cast<ptrdiff_t>(sy) * rgba->pitch +
                                     static_cast<ptrdiff_t>(x0) * bytes;
                    for (int sx = x0; sx < x1; ++sx, p += bytes) {
                        const uint32_t a = bytes == 4 ? p[3] : 255;
                        for (int c = 0; c < 3; ++c) weighted[c] += uint32_t{p[c]} * a;
                        alpha += a;
                    }
                }
                // Colour is divided by the summed alpha, alpha by the pixel count, each rounded to
                // nearest. One opaque pixel of red 200 among three clear ones gives red (51000 +
                // 127) / 255 = 200 and alpha (255 + 2) / 4 = 64.
                const uint32_t count = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
                for (int c = 0; c < 3; ++c)
                    q[c] = alpha ? static_cast<Uint8>((weighted[c] + alpha / 2) / alpha) : 0;
                q[3] = static_cast<Uint8>((alpha + count / 2) / count);
            }
        }
    }
    // Only the converted copy is freed here; the caller keeps the source and owns the result.
    if (rgba != source) SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine
