/*
 * Answers picture requests with textures built from a width and height alone. Both ways in, by
 * name and from bytes in memory, hand the picture's bytes to one header reader and build the
 * texture from the size it finds. A picture that is missing or has no readable header is logged
 * and gives null, and text gives null without a log entry.
 */
#include "tools/MeasuringGraphics.h"

#include <cstddef>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PictureHeader.h"

namespace {
// The header of every picture the game ships fits well inside this many bytes.
constexpr size_t kHeaderBytes = engine::PictureHeader::kHeadBytes;
}  // namespace

// On failure width and height stay as they were.
bool MeasuringGraphics::readPictureSize(const std::string& bytes, int& width, int& height) {
    const auto size =
        engine::PictureHeader::read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (!size) return false;
    width = size->width;
    height = size->height;
    return true;
}

engine::Ref<engine::Texture> MeasuringGraphics::loadTexture(const std::string& name) {
    // The size stands in the header, so only the start of the file is asked for.
    const auto head = engine::FileUtils::shared().readHead(name, kHeaderBytes);
    if (!head) {
        engine::log("picture '%s' not found", name.c_str());
        return nullptr;
    }
    const std::string bytes(head->begin(), head->end());
    int width = 0;
    int height = 0;
    if (!readPictureSize(bytes, width, height)) {
        engine::log("picture '%s' is neither a PNG nor a JPEG picture; not loaded", name.c_str());
        return nullptr;
    }
    return engine::Ref<engine::Texture>(new engine::Texture(width, height));
}

engine::Ref<engine::Texture> MeasuringGraphics::decodeTexture(const std::vector<unsigned char>& bytes,
                                                              const std::string& name) {
    int width = 0;
    int height = 0;
    if (!readPictureSize(std::string(bytes.begin(), bytes.end()), width, height)) {
        engine::log("picture '%s' is neither a PNG nor a JPEG picture; not loaded", name.c_str());
        return nullptr;
    }
    return engine::Ref<engine::Texture>(new engine::Texture(width, height));
}

engine::Ref<engine::Texture> MeasuringGraphics::renderText(const std::string&, const engine::TextStyle&) {
    return nullptr;
}
