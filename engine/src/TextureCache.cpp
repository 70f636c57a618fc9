#include "engine/TextureCache.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/FileUtils.h"
#include "engine/Graphics.h"

namespace engine {

namespace {
// A PNG file starts with an 8-byte signature, then the IHDR chunk: length (4), "IHDR" (4), width (4),
// height (4), big-endian.
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kPngHeadBytes = 24;
constexpr size_t kPngWidthAt = 16;
constexpr size_t kPngHeightAt = 20;
constexpr uint32_t kMaxPictureSide = 1u << 16;

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
}  // namespace

TextureCache& TextureCache::shared() {
    static TextureCache* cache = new TextureCache();
    return *cache;
}

Ref<Texture> TextureCache::texture(const std::string& name) {
    if (name.empty()) return nullptr;
    auto found = textures_.find(name);
    if (found != textures_.end()) return found->second;  // nullptr for a name that failed before
    Ref<Texture> loaded = Graphics::shared().loadTexture(name);
    textures_[name] = loaded;
    return loaded;
}

std::optional<Size> TextureCache::pictureSize(const std::string& name) const {
    if (auto found = textures_.find(name); found != textures_.end()) {
        if (!found->second) return std::nullopt;
        return Size(static_cast<float>(found->second->width()), static_cast<float>(found->second->height()));
    }
    const auto head = FileUtils::shared().readHead(name, kPngHeadBytes);
    if (!head || head->size() < kPngHeadBytes ||
        !std::equal(std::begin(kPngSignature), std::end(kPngSignature), head->begin()) ||
        std::string(head->begin() + 12, head->begin() + 16) != "IHDR")
        return std::nullopt;
    const uint32_t w = bigEndian32(head->data() + kPngWidthAt);
    const uint32_t h = bigEndian32(head->data() + kPngHeightAt);
    if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide) return std::nullopt;
    return Size(static_cast<float>(w), static_cast<float>(h));
}

void TextureCache::add(const std::string& name, const Ref<Texture>& texture) {
    textures_[name] = texture;
}

void TextureCache::remove(const std::string& name) {
    textures_.erase(name);
}

void TextureCache::clear() {
    textures_.clear();
}

}  // namespace engine
