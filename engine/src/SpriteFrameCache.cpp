#include "engine/SpriteFrameCache.h"

#include <optional>

#include "AtlasFrame.h"

#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Our own lists name the texture at the top; the texture-packer tools' lists in "metadata" (the
// real file name first: "textureFileName" may carry a placeholder for scaled variants). Neither
// there: the texture-packer convention of a picture named like the list.
std::string textureNameOf(const PlistValue& doc, const std::string& plistName) {
    const std::string own = doc.string("texture");
    if (!own.empty()) return own;
    if (const PlistValue* meta = doc.find("metadata")) {
        for (const char* key : {"realTextureFileName", "textureFileName"}) {
            const std::string named = meta->string(key);
            if (!named.empty()) return named;
        }
        if (meta->isDict() && !doc.find("texture")) {
            const size_t slash = plistName.find_last_of('/');
            const size_t dot = plistName.find_last_of('.');
            const size_t start = slash == std::string::npos ? 0 : slash + 1;
            if (dot != std::string::npos && dot > start) return plistName.substr(start, dot - start) + ".png";
        }
    }
    return {};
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
    const std::string textureName = textureNameOf(*doc, plistName);
    if (textureName.empty()) {
        log("atlas '%s': no texture named (\"texture\", or \"textureFileName\" in \"metadata\"); no frames "
            "added",
            plistName.c_str());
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
        std::string problem;
        const std::optional<AtlasFrame> f = AtlasFrame::read(entry, problem);
        if (!f) {
            log("atlas '%s': frame '%s' %s; skipped", plistName.c_str(), name.c_str(), problem.c_str());
            continue;
        }
        // A rotated frame covers its height across and its width down the texture.
        const float w = f->rotated ? f->rect.size.height : f->rect.size.width;
        const float h = f->rotated ? f->rect.size.width : f->rect.size.height;
        const float x = f->rect.origin.x, y = f->rect.origin.y;
        if (sized && (x < 0.0f || y < 0.0f || x + w > textureSize.width || y + h > textureSize.height)) {
            log("atlas '%s': frame '%s' (%g,%g %gx%g%s) leaves the %gx%g texture; skipped", plistName.c_str(),
                name.c_str(), x, y, w, h, f->rotated ? " as stored, rotated" : "", textureSize.width,
                textureSize.height);
            continue;
        }
        Ref<SpriteFrame> frame =
            deferred
                ? SpriteFrame::createDeferred(texturePath, f->rect, f->offset, f->originalSize, f->rotated)
                : SpriteFrame::create(texture, f->rect, f->offset, f->originalSize, f->rotated);
        addFrame(name, frame);
        for (const std::string& alias : f->aliases) addFrame(alias, frame);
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
