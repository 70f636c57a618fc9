#pragma once

#include <array>
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

namespace engine {

// A named part of a texture: its rectangle in texture pixels (origin top-left), the original
// (untrimmed) picture size, and the offset of the rectangle's centre from the original's centre
// (y up). A sprite showing the frame has the original size as its content size.
//
// A rotated frame is stored in the texture turned a quarter clockwise: `rect` keeps the picture's
// own (upright) width and height, and the area it covers in the texture is `rect.size.height` wide
// and `rect.size.width` high from the same top-left corner (see storedRect()).
class SpriteFrame : public Object {
  public:
    static Ref<SpriteFrame> create(const Ref<Texture>& texture, const Rect& rect, const Vec2& offset,
                                   const Size& originalSize, bool rotated = false);
    // A frame of a texture that is loaded (through TextureCache) only when the frame is first asked
    // for its texture, usually by its first draw; rectangle and sizes are known before that. The
    // frame does not keep the texture alive: the sprites drawing it do, so the cache can let it go
    // once no sprite uses it (TextureCache::releaseUnused) and load it again when one does.
    static Ref<SpriteFrame> createDeferred(const std::string& textureName, const Rect& rect,
                                           const Vec2& offset, const Size& originalSize,
                                           bool rotated = false);
    // The whole texture as one frame (a picture file).
    static Ref<SpriteFrame> createWhole(const Ref<Texture>& texture);

    // May be nullptr when the texture could not be loaded (the frame keeps its sizes). A deferred
    // frame loads its texture here when it is not loaded.
    Texture* texture() const { return textureRef().get(); }
    // The picture a deferred frame loads when first drawn (empty for a frame made of a texture).
    const std::string& textureName() const { return deferredName_; }
    Ref<Texture> textureRef() const;
    const Rect& rect() const { return rect_; }
    const Vec2& offset() const { return offset_; }
    const Size& originalSize() const { return originalSize_; }
    bool isRotated() const { return rotated_; }
    // The area of the texture the frame's pixels occupy (width and height swapped when rotated).
    Rect storedRect() const;
    // Texture coordinates (0..1) in `texture` (the frame's, as the caller holds it) of the picture's
    // corners bottom-left, bottom-right, top-left, top-right, mirrored as asked.
    std::array<Vec2, 4> cornerTexCoords(const Texture& texture, bool flipX = false, bool flipY = false) const;

  protected:
    SpriteFrame(const Ref<Texture>& texture, const Rect& rect, const Vec2& offset, const Size& originalSize,
                bool rotated)
        : texture_(texture), rect_(rect), offset_(offset), originalSize_(originalSize), rotated_(rotated) {}

  private:
    Ref<Texture> texture_;                   // a frame made of a texture holds it
    std::string deferredName_;               // a deferred frame names its texture in the cache
    mutable Weak<Texture> deferredTexture_;  // and remembers it while something keeps it alive
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
    bool rotated_ = false;
};

}  // namespace engine
