#include <gtest/gtest.h>

#include <vector>

#include "PictureShrink.h"

namespace {

// A surface of the given format filled from bytes, row after row.
SDL_Surface* pictureOf(int w, int h, Uint32 format, const std::vector<Uint8>& bytes) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
    const int rowBytes = w * SDL_BYTESPERPIXEL(format);
    for (int y = 0; y < h; ++y)
        std::copy_n(bytes.begin() + y * rowBytes, rowBytes,
                    static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    return surface;
}

std::vector<Uint8> pixelAt(SDL_Surface* surface, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(PictureShrinkTest, BlocksAverageByCoverageAndTransparentPixelsLendNoColour) {
    // 3 x 2 RGBA: a block of red and a transparent pixel beside blue, and a lone column at the edge.
    SDL_Surface* rgba =
        pictureOf(3, 2, SDL_PIXELFORMAT_RGBA32, {255, 0, 0,   255, 0,   0, 0, 0,   10, 20, 30, 255,  //
                                                 0,   0, 255, 255, 255, 0, 0, 255, 10, 20, 30, 128});
    SDL_Surface* half = engine::shrinkPicture(rgba, 2);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->w, 2);  // sides round up
    EXPECT_EQ(half->h, 1);
    EXPECT_EQ(half->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(pixelAt(half, 0, 0), (std::vector<Uint8>{170, 0, 85, 191}));
    EXPECT_EQ(pixelAt(half, 1, 0), (std::vector<Uint8>{10, 20, 30, 192}));
    SDL_FreeSurface(half);
    SDL_FreeSurface(rgba);

    // RGB pictures (JPEG, opaque PNG) are read as they are, fully opaque.
    SDL_Surface* rgb =
        pictureOf(2, 2, SDL_PIXELFORMAT_RGB24, {0, 0, 0, 100, 100, 100, 200, 200, 200, 100, 100, 100});
    half = engine::shrinkPicture(rgb, 2);
    ASSERT_TRUE(half);
    EXPECT_EQ(pixelAt(half, 0, 0), (std::vector<Uint8>{100, 100, 100, 255}));
    SDL_FreeSurface(half);
    EXPECT_EQ(engine::shrinkPicture(rgb, 1), nullptr);  // nothing to shrink
    SDL_FreeSurface(rgb);
}

}  // namespace
