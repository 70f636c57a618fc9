#include "engine/SpriteFrameCache.h"

#include <optional>

#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return *cache;
}

int SpriteFrameCache::addFramesFromFile(const std::string& plistName) {
    const auto doc = PropertyList::readFile(plistName);
    if (!doc) return 0;  // already logged
    if (!doc->isDict()) {
        log("atlas '%s': the top level is not a dict; no frames added", plistName.c_str());
        return 0;
    }
    const std::string textureName = doc->string("texture");
    if (textureName.empty()) {
        log("atlas '%s': no \"texture\" named; no frames added", plistName.c_str());
        return 0;
    }
    const PlistValue* frames = doc->find("frames");
    if (!frames || !frames->isDict()) {
        log("atlas '%s': no \"frames\" dict; no frames added", plistName.c_str());
        return 0;
    }
    const std::string texturePath = folderOf(plistName) + textureName;
    // The picture is decoded on the first draw of one of its frames, not here: start-up then pays only
    // for what the first screen shows. Its header gives the size to check the frames against. A
    // picture whose size cannot be read so (not a PNG, missing) is loaded now, as before; one that
    // does not load was logged by the drawing service, and its frames keep their sizes so layout
    // stays right, and draw nothing.
    TextureCache& textures = TextureCache::shared();
    const std::optional<Size> header =
        textures.isLoaded(texturePath) ? std::nullopt : textures.pictureSize(texturePath);
    const bool deferred = header.has_value();
    Ref<Texture> texture;
    Size textureSize = header.value_or(Size{});
    if (!deferred) {
        texture = textures.texture(texturePath);
        if (texture)
            textureSize = Size(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    }
    const bool sized = deferred || texture;
    int added = 0;
    for (const auto& [name, entry] : frames->dict()) {
        if (!entry.isDict()) {
            log("atlas '%s': frame '%s' is not a dict; skipped", plistName.c_str(), name.c_str());
            continue;
        }
        const float x = static_cast<float>(entry.number("x"));
        const float y = static_cast<float>(entry.number("y"));
        const float w = static_cast<float>(entry.number("w"));
        const float h = static_cast<float>(entry.number("h"));
        if (w <= 0.0f || h <= 0.0f) {
            log("atlas '%s': frame '%s' has an empty rectangle (%gx%g); skipped", plistName.c_str(),
                name.c_str(), w, h);
            continue;
        }
        if (sized && (x < 0.0f || y < 0.0f || x + w > textureSize.width || y + h > textureSize.height)) {
            log("atlas '%s': frame '%s' (%g,%g %gx%g) leaves the %gx%g texture; skipped", plistName.c_str(),
                name.c_str(), x, y, w, h, textureSize.width, textureSize.height);
            continue;
        }
        const Vec2 offset{static_cast<float>(entry.number("offsetX")),
                          static_cast<float>(entry.number("offsetY"))};
        const Size original{static_cast<float>(entry.number("sourceW", w)),
                            static_cast<float>(entry.number("sourceH", h))};
        const Rect rect{x, y, w, h};
        addFrame(name, deferred ? SpriteFrame::createDeferred(texturePath, rect, offset, original)
                                : SpriteFrame::create(texture, rect, offset, original));
        ++added;
    }
    return added;
}

void SpriteFrameCache::addFrame(const std::string& name, const Ref<SpriteFrame>& frame) {
    if (!frame) return;
    frames_[name] = frame;
    reportedMissing_.erase(name);
}

Ref<SpriteFrame> SpriteFrameCache::frame(const std::string& name) {
    auto found = frames_.find(name);
    if (found != frames_.end()) return found->second;
    if (reportedMissing_.insert(name).second) log("sprite frame '%s' not found", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeFrame(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::clear() {
    frames_.clear();
    reportedMissing_.clear();
}

}  // namespace engine
