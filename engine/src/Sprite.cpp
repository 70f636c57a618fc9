#include "engine/Sprite.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Ref<Sprite> Sprite::create() {
    Ref<Sprite> sprite(new Sprite());
    sprite->autorelease();
    return sprite;
}

Ref<Sprite> Sprite::createWithFrameName(const std::string& frameName) {
    return createWithFrame(SpriteFrameCache::shared().frame(frameName));
}

Ref<Sprite> Sprite::createWithFile(const std::string& fileName) {
    // A PNG not yet loaded is decoded on the sprite's first draw; its header gives the size now.
    TextureCache& textures = TextureCache::shared();
    if (!textures.isLoaded(fileName)) {
        if (const std::optional<Size> size = textures.pictureSize(fileName)) {
            return createWithFrame(SpriteFrame::createDeferred(
                fileName, Rect{0.0f, 0.0f, size->width, size->height}, Vec2{}, *size));
        }
    }
    Ref<Texture> texture = textures.texture(fileName);
    return createWithFrame(texture ? SpriteFrame::createWhole(texture) : nullptr);
}

Ref<Sprite> Sprite::createWithFrame(const Ref<SpriteFrame>& frame) {
    Ref<Sprite> sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Ref<Sprite> Sprite::createWithTexture(const Ref<Texture>& texture) {
    return createWithFrame(texture ? SpriteFrame::createWhole(texture) : nullptr);
}

void Sprite::setSpriteFrame(const Ref<SpriteFrame>& frame) {
    frame_ = frame;
    texture_ = nullptr;
    markChanged();
    setContentSize(frame ? frame->originalSize() : Size{});
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (Ref<SpriteFrame> frame = SpriteFrameCache::shared().frame(frameName)) setSpriteFrame(frame);
}

void Sprite::setCoversView(float minScale) {
    coverMinScale_ = minScale > 0.0f ? minScale : 0.0f;
    if (coverMinScale_ > 0.0f) setScale(coverMinScale_);
}

void Sprite::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity,
                   const Color3B& parentColor) {
    const Size& size = contentSize();
    if (coverMinScale_ > 0.0f && size.width > 0.0f && size.height > 0.0f) {
        // Recomputed at every draw: the window may have changed shape since the sprite was placed.
        const Rect view = Director::shared().viewRect();
        const float scale =
            std::max({coverMinScale_, view.size.width / size.width, view.size.height / size.height});
        if (scale != scaleX() || scale != scaleY()) setScale(scale);
    }
    Node::visit(renderer, parentWorld, parentOpacity, parentColor);
}

Texture* Sprite::texture() const {
    if (!texture_ && frame_) texture_ = frame_->textureRef();
    return texture_.get();
}

void Sprite::draw(Renderer& renderer) {
    // Transparent sprites are still drawn: inside a stencil their area counts.
    const Texture* texture = this->texture();
    if (!texture) return;
    const Rect& r = frame_->rect();
    const Size& original = frame_->originalSize();
    const Vec2& offset = frame_->offset();
    // The stored rectangle sits centred in the original picture, moved by the offset (y up); a
    // mirrored sprite mirrors that place too, so a trimmed frame keeps its spot in the picture.
    float x0 = (original.width - r.size.width) * 0.5f + offset.x;
    float y0 = (original.height - r.size.height) * 0.5f + offset.y;
    if (flipX_) x0 = original.width - r.size.width - x0;
    if (flipY_) y0 = original.height - r.size.height - y0;
    const float x1 = x0 + r.size.width;
    const float y1 = y0 + r.size.height;
    const std::array<Vec2, 4> uv = frame_->cornerTexCoords(*texture, flipX_, flipY_);
    const AffineTransform& m = drawTransform();
    const Color4B c(drawColor(), drawOpacity());
    const Vertex quad[4] = {
        {m.apply(Vec2{x0, y0}), uv[0], c},
        {m.apply(Vec2{x1, y0}), uv[1], c},
        {m.apply(Vec2{x0, y1}), uv[2], c},
        {m.apply(Vec2{x1, y1}), uv[3], c},
    };
    renderer.drawQuad(quad, texture, blend_);
}

}  // namespace engine
