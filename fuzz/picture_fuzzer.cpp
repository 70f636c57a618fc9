// Feeds arbitrary bytes to the picture-header readers: the one the drawing service asks before it
// decodes, and the size look-up atlases use through the file layer. A size they give must be one
// a picture can have.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/PictureHeader.h"
#include "engine/TextureCache.h"
#include "tools/MeasuringGraphics.h"

namespace {
volatile long gSink = 0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    long sum = 0;
    if (const auto found = engine::PictureHeader::read(data, size)) {
        FUZZ_EXPECT(found->width > 0 && found->height > 0);
        sum += static_cast<long>(found->width) + found->height;
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    int width = 0;
    int height = 0;
    if (MeasuringGraphics::readPictureSize(bytes, width, height)) FUZZ_EXPECT(width > 0 && height > 0);

    fuzzsupport::writeScratch("picture.png", bytes);
    engine::TextureCache& textures = engine::TextureCache::shared();
    textures.clear();
    if (const auto found = textures.pictureSize("picture.png")) {
        FUZZ_EXPECT(found->width >= 1 && found->height >= 1);
        FUZZ_EXPECT(found->width <= engine::PictureHeader::kMaxSide &&
                    found->height <= engine::PictureHeader::kMaxSide);
    }
    gSink = sum + static_cast<long>(width) + height;
    return 0;
}
