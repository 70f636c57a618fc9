#include "engine/SpriteFrame.h"

namespace engine {

Ref<SpriteFrame> SpriteFrame::create(const Ref<Texture>& texture, const Rect& rect, const Vec2& offset,
                                     const Size& originalSize) {
    Ref<SpriteFrame> frame(new SpriteFrame(texture, rect, offset, originalSize));
    frame->autorelease();
    return frame;
}

Ref<SpriteFrame> SpriteFrame::createWhole(const Ref<Texture>& texture) {
    const float w = texture ? static_cast<float>(texture->width()) : 0.0f;
    const float h = texture ? static_cast<float>(texture->height()) : 0.0f;
    return create(texture, Rect{0.0f, 0.0f, w, h}, Vec2{}, Size{w, h});
}

}  // namespace engine
