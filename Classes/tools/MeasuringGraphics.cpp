#include "tools/MeasuringGraphics.h"

#include <cstddef>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {
// The header of every picture the game ships fits well inside this many bytes.
constexpr size_t kHeaderBytes = 64 * 1024;
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

unsigned byteAt(const std::string& bytes, size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}
unsigned be16(const std::string& bytes, size_t i) {
    return byteAt(bytes, i) << 8 | byteAt(bytes, i + 1);
}
unsigned be32(const std::string& bytes, size_t i) {
    return be16(bytes, i) << 16 | be16(bytes, i + 2);
}

bool pngSize(const std::string& bytes, int& width, int& height) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (bytes.size() < 24 || bytes.compare(12, 4, "IHDR") != 0) return false;
    for (size_t i = 0; i < sizeof kPngSignature; ++i) {
        if (byteAt(bytes, i) != kPngSignature[i]) return false;
    }
    width = static_cast<int>(be32(bytes, 16));
    height = static_cast<int>(be32(bytes, 20));
    return true;
}

bool jpegSize(const std::string& bytes, int& width, int& height) {
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) return false;
    size_t i = 2;
    while (i + 9 < bytes.size()) {
        if (byteAt(bytes, i) != 0xFF) return false;
        const unsigned marker = byteAt(bytes, i + 1);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        const unsigned length = be16(bytes, i + 2);
        // Start-of-frame markers C0..CF, except C4 (tables), C8 (reserved) and CC (arithmetic tables).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            height = static_cast<int>(be16(bytes, i + 5));
            width = static_cast<int>(be16(bytes, i + 7));
            return true;
        }
        if (length < 2) return false;
        i += 2 + length;
    }
    return false;
}
}  // namespace

bool MeasuringGraphics::readPictureSize(const std::string& bytes, int& width, int& height) {
    const bool found = pngSize(bytes, width, height) || jpegSize(bytes, width, height);
    return found && width > 0 && height > 0;
}

engine::Ref<engine::Texture> MeasuringGraphics::loadTexture(const std::string& name) {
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

engine::Ref<engine::Texture> MeasuringGraphics::renderText(const std::string&, const engine::TextStyle&) {
    return nullptr;
}
