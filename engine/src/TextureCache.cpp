#include "engine/TextureCache.h"

#include "engine/Graphics.h"

namespace engine {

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
