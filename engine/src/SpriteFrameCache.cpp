#include "engine/SpriteFrameCache.h"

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
    // A texture that does not load was logged by the drawing service; the frames are kept with their
    // sizes so layout stays right, and they draw nothing.
    Ref<Texture> texture = TextureCache::shared().texture(texturePath);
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
        if (texture && (x < 0.0f || y < 0.0f || x + w > static_cast<float>(texture->width()) ||
                        y + h > static_cast<float>(texture->height()))) {
            log("atlas '%s': frame '%s' (%g,%g %gx%g) leaves the %dx%d texture; skipped", plistName.c_str(),
                name.c_str(), x, y, w, h, texture->width(), texture->height());
            continue;
        }
        const Vec2 offset{static_cast<float>(entry.number("offsetX")),
                          static_cast<float>(entry.number("offsetY"))};
        const Size original{static_cast<float>(entry.number("sourceW", w)),
                            static_cast<float>(entry.number("sourceH", h))};
        addFrame(name, SpriteFrame::create(texture, Rect{x, y, w, h}, offset, original));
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
