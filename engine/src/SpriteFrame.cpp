#include "engine/SpriteFrame.h"

#include "engine/TextureCache.h"

namespace engine {

Ref<SpriteFrame> SpriteFrame::create(const Ref<Texture>& texture, const Rect& rect, const Vec2& offset,
                                     const Size& originalSize) {
    Ref<SpriteFrame> frame(new SpriteFrame(texture, rect, offset, originalSize));
    frame->autorelease();
    return frame;
}

Ref<SpriteFrame> SpriteFrame::createDeferred(const std::string& textureName, const Rect& rect,
                                             const Vec2& offset, const Size& originalSize) {
    Ref<SpriteFrame> frame = create(nullptr, rect, offset, originalSize);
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

Ref<SpriteFrame> SpriteFrame::createWhole(const Ref<Texture>& texture) {
    const float w = texture ? static_cast<float>(texture->width()) : 0.0f;
    const float h = texture ? static_cast<float>(texture->height()) : 0.0f;
    return create(texture, Rect{0.0f, 0.0f, w, h}, Vec2{}, Size{w, h});
}

}  // namespace engine
