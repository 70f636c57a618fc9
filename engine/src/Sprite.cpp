#include "engine/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
constexpr float kCopyOverlap = 1.0f;  // picture pixels
}  // namespace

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
        // The height is covered by scaling; a window wider than that gets mirrored copies beside
        // the picture (see draw), so a wide window is not a zoomed-in one.
        const Rect view = Director::shared().viewRect();
        const float scale = std::max(coverMinScale_, view.size.height / size.height);
        if (scale != scaleX() || scale != scaleY()) setScale(scale);
        const float uncovered = view.size.width / scale - size.width;
        coverCopies_ = uncovered > 0.0f ? static_cast<int>(std::ceil(uncovered / 2 / size.width)) : 0;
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
    const AffineTransform& m = drawTransform();
    const Color4B c(drawColor(), drawOpacity());
    // A backdrop wider windows need more of: copies side by side, every other one mirrored, so
    // each edge meets its own mirror image and no seam shows.
    for (int k = -coverCopies_; k <= coverCopies_; ++k) {
        const bool mirrored = (k % 2 != 0) != flipX_;
        const float shift = static_cast<float>(k) * original.width;
        const std::array<Vec2, 4> uv = frame_->cornerTexCoords(*texture, mirrored, flipY_);
        // Side by side the copies overlap a little: edge to edge a rasteriser may leave a crack.
        const float overlap = coverCopies_ > 0 ? kCopyOverlap : 0.0f;
        const float a = ((mirrored != flipX_) ? original.width - x1 : x0) - overlap;
        const float b = a + r.size.width + 2 * overlap;
        const Vertex quad[4] = {
            {m.apply(Vec2{a + shift, y0}), uv[0], c},
            {m.apply(Vec2{b + shift, y0}), uv[1], c},
            {m.apply(Vec2{a + shift, y1}), uv[2], c},
            {m.apply(Vec2{b + shift, y1}), uv[3], c},
        };
        renderer.drawQuad(quad, texture, blend_);
    }
}

}  // namespace engine
