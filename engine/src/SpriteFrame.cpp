#include "engine/SpriteFrame.h"

#include <utility>

#include "engine/TextureCache.h"

namespace engine {

namespace {
enum Corner { kBottomLeft, kBottomRight, kTopLeft, kTopRight };
}

Ref<SpriteFrame> SpriteFrame::create(const Ref<Texture>& texture, const Rect& rect, const Vec2& offset,
                                     const Size& originalSize, bool rotated) {
    Ref<SpriteFrame> frame(new SpriteFrame(texture, rect, offset, originalSize, rotated));
    frame->autorelease();
    return frame;
}

Ref<SpriteFrame> SpriteFrame::createDeferred(const std::string& textureName, const Rect& rect,
                                             const Vec2& offset, const Size& originalSize, bool rotated) {
    Ref<SpriteFrame> frame = create(nullptr, rect, offset, originalSize, rotated);
    frame->deferredName_ = textureName;
    return frame;
}

Ref<Texture> SpriteFrame::textureRef() const {
    if (deferredName_.empty()) return texture_;
    if (Texture* alive = deferredTexture_.get()) return Ref<Texture>(alive);
    // The cache loads each picture once while it is in use, however many frames share it; a picture
    // that fails is logged once there and this frame then draws nothing.
    Ref<Texture> texture = TextureCache::shared().texture(deferredName_);
    deferredTexture_ = Weak<Texture>(texture.get());
    return texture;
}

Rect SpriteFrame::storedRect() const {
    if (!rotated_) return rect_;
    return Rect{rect_.origin.x, rect_.origin.y, rect_.size.height, rect_.size.width};
}

std::array<Vec2, 4> SpriteFrame::cornerTexCoords(const Texture& texture, bool flipX, bool flipY) const {
    std::array<Vec2, 4> uv{};
    if (texture.width() <= 0 || texture.height() <= 0) return uv;
    const Rect stored = storedRect();
    const float tw = static_cast<float>(texture.width());
    const float th = static_cast<float>(texture.height());
    const float left = stored.minX() / tw, right = stored.maxX() / tw;
    const float top = stored.minY() / th, bottom = stored.maxY() / th;  // texture rows grow downwards
    if (!rotated_) {
        uv[kBottomLeft] = {left, bottom};
        uv[kBottomRight] = {right, bottom};
        uv[kTopLeft] = {left, top};
        uv[kTopRight] = {right, top};
    } else {
        // Turned a quarter clockwise: the picture's left edge lies along the stored area's top edge,
        // its bottom edge down the stored area's left edge.
        uv[kBottomLeft] = {left, top};
        uv[kBottomRight] = {left, bottom};
        uv[kTopLeft] = {right, top};
        uv[kTopRight] = {right, bottom};
    }
    if (flipX) {
        std::swap(uv[kBottomLeft], uv[kBottomRight]);
        std::swap(uv[kTopLeft], uv[kTopRight]);
    }
    if (flipY) {
        std::swap(uv[kBottomLeft], uv[kTopLeft]);
        std::swap(uv[kBottomRight], uv[kTopRight]);
    }
    return uv;
}

Ref<SpriteFrame> SpriteFrame::createWhole(const Ref<Texture>& texture) {
    const float w = texture ? static_cast<float>(texture->width()) : 0.0f;
    const float h = texture ? static_cast<float>(texture->height()) : 0.0f;
    return create(texture, Rect{0.0f, 0.0f, w, h}, Vec2{}, Size{w, h});
}

}  // namespace engine
