/*
 * Keeps textures by name, loading one through Graphics on its first request and handing the same
 * reference to later callers. Failed loads stay in the map as null entries, which the methods that
 * use a stored texture test for. Asking for a picture's size reads at most the file's head and
 * adds no entry.
 */
#include "engine/TextureCache.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/FileUtils.h"
#include "engine/Graphics.h"
#include "engine/PictureHeader.h"

namespace engine {

namespace {
// A PNG file states its size in its first 24 bytes.
constexpr size_t kPngHeadBytes = 24;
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
    // Stored even when null, so a failed name is not tried again until remove or clear drops it or
    // add replaces it.
    textures_[name] = loaded;
    return loaded;
}

std::optional<Size> TextureCache::pictureSize(const std::string& name) const {
    if (auto found = textures_.find(name); found != textures_.end()) {
        if (!found->second) return std::nullopt;
        return Size(static_cast<float>(found->second->width()), static_cast<float>(found->second->height()));
    }
    const auto head = FileUtils::shared().readHead(name, kPngHeadBytes);
    if (!head) return std::nullopt;
    const auto size = PictureHeader::read(head->data(), head->size());
    if (!size || size->width > PictureHeader::kMaxSide || size->height > PictureHeader::kMaxSide)
        return std::nullopt;
    return Size(static_cast<float>(size->width), static_cast<float>(size->height));
}

void TextureCache::add(const std::string& name, const Ref<Texture>& texture) {
    textures_[name] = texture;
}

void TextureCache::remove(const std::string& name) {
    textures_.erase(name);
}

int TextureCache::releaseUnused() {
    int released = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means the map holds the last reference; null entries of failed names stay.
        if (it->second && it->second->refCount() == 1) {
            it = textures_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

void TextureCache::reloadAll() {
    for (auto& [name, texture] : textures_) {
        // Passes the existing object, so references held elsewhere remain valid.
        if (texture) Graphics::shared().reloadTexture(name, *texture);
    }
}

void TextureCache::clear() {
    textures_.clear();
}

}  // namespace engine
