/*
 * Checks that a reduced picture kept on disk comes back pixel for pixel while its name, source
 * bytes and divisor still match, and that damaged, foreign or unwritable places end in a miss. The
 * tests write a small surface with known bytes through a cache, then read through the same cache,
 * changing the request or the file on disk in between. The surface a test makes and the one a
 * successful read returns are both freed by the test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "LogCapture.h"
#include "PictureCache.h"
#include "TempFolder.h"

namespace {

// A reduced copy of 3 x 2 pixels whose bytes count up.
SDL_Surface* reducedPicture() {
    // Row 0 holds bytes 0 to 11 and row 1 holds 12 to 23, so no two bytes are alike and a shifted
    // or swapped row shows up when compared. The caller frees the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w * 4; ++x)
            static_cast<Uint8*>(surface->pixels)[y * surface->pitch + x] = static_cast<Uint8>(y * 12 + x);
    }
    return surface;
}

bool samePixels(SDL_Surface* a, SDL_Surface* b) {
    // A null surface matches nothing, so a failed read fails the expectation instead of being
    // dereferenced.
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y) {
        // Rows are compared one at a time because the two surfaces may have different pitches;
        // only the w * 4 pixel bytes count, not the padding. Both surfaces must therefore use four
        // bytes a pixel.
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<Uint8*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
            return false;
    }
    return true;
}

TEST(PictureCache, KeptCopyComesBackOnlyForTheSameSourceAndDivisor) {
    TempFolder folder;
    const engine::PictureCache cache(folder.file("pictures"));
    const std::vector<unsigned char> source = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    SDL_Surface* reduced = reducedPicture();
    // 6 x 4 is the size before reduction: divided by 2 it gives the 3 x 2 of the surface.
    ASSERT_TRUE(cache.write("texture/title.png", source, 2, {6, 4}, reduced));

    std::pair<int, int> full;
    SDL_Surface* back = cache.read("texture/title.png", source, 2, full);
    EXPECT_TRUE(samePixels(back, reduced));
    EXPECT_EQ(full, std::make_pair(6, 4));
    SDL_FreeSurface(back);

    std::vector<unsigned char> edited = source;
    // Turns 10 into 11 and leaves the length alone, so comparing sizes would not be enough to
    // notice the edit.
    edited[9] ^= 1;
    std::vector<unsigned char> longer = source;
    longer.push_back(0);
    EXPECT_EQ(cache.read("texture/title.png", edited, 2, full), nullptr);  // the picture changed
    EXPECT_EQ(cache.read("texture/title.png", longer, 2, full), nullptr);
    EXPECT_EQ(cache.read("texture/title.png", source, 4, full), nullptr);  // another reduction
    EXPECT_EQ(cache.read("texture/other.png", source, 2, full), nullptr);
    SDL_FreeSurface(reduced);
}

TEST(PictureCache, CutOrForeignFilesAreIgnoredAndWrittenAnew) {
    TempFolder folder;
    const engine::PictureCache cache(folder.file("pictures"));
    const std::vector<unsigned char> source = {9, 8, 7};
    SDL_Surface* reduced = reducedPicture();
    ASSERT_TRUE(cache.write("a.png", source, 2, {6, 4}, reduced));
    std::string kept;
    // The cache picks the file name itself, so the test finds the copy by listing the folder after
    // a single write.
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("pictures")))
        kept = entry.path().string();
    ASSERT_FALSE(kept.empty());
    std::pair<int, int> full;
    const std::string name = "pictures/" + std::filesystem::path(kept).filename().string();
    std::string whole;
    {
        std::ifstream in(kept, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Sizes made up in an otherwise good header (the reduced width, at offset 36, claims the
    // largest side): refused before anything is allocated for them.
    std::string madeUp = whole;
    const uint32_t huge = 16384;
    std::memcpy(madeUp.data() + 36, &huge, sizeof huge);
    LogCapture logs;
    // One byte missing, impossible sizes, and text with no header: each replaces the copy under
    // its own name and must give one log line.
    for (const std::string& bad :
         {whole.substr(0, whole.size() - 1), madeUp, std::string("not a copy at all, some words")}) {
        folder.write(name, bad);
        EXPECT_EQ(cache.read("a.png", source, 2, full), nullptr);
    }
    EXPECT_EQ(logs.count("is not a whole reduced copy; making it again"), 3);
    // A FIFO in the copy's place is refused at once instead of blocking the start.
    std::filesystem::remove(kept);
    ASSERT_EQ(mkfifo(kept.c_str(), 0600), 0);
    EXPECT_EQ(cache.read("a.png", source, 2, full), nullptr);
    EXPECT_EQ(logs.count("is not a regular file"), 1);
    std::filesystem::remove(kept);
    ASSERT_TRUE(cache.write("a.png", source, 2, {6, 4}, reduced));
    SDL_Surface* back = cache.read("a.png", source, 2, full);
    EXPECT_TRUE(samePixels(back, reduced));
    SDL_FreeSurface(back);
    SDL_FreeSurface(reduced);
}

TEST(PictureCache, FolderThatCannotBeWrittenIsLoggedOnceAndKeepsNothing) {
    TempFolder folder;
    folder.write("blocked", "a file where the folder would be");
    // A plain file already stands at this path, so no folder can be made there and the write has
    // to fail.
    const engine::PictureCache cache(folder.file("blocked"));
    SDL_Surface* reduced = reducedPicture();
    LogCapture logs;
    EXPECT_FALSE(cache.write("a.png", {1}, 2, {6, 4}, reduced));
    EXPECT_EQ(logs.count("cannot keep a reduced copy of \"a.png\""), 1);
    const engine::PictureCache none("");
    EXPECT_FALSE(none.write("a.png", {1}, 2, {6, 4}, reduced));
    std::pair<int, int> full;
    EXPECT_EQ(none.read("a.png", {1}, 2, full), nullptr);
    SDL_FreeSurface(reduced);
}

}  // namespace
