#pragma once

#include <string>

#include "engine/BlendMode.h"
#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace engine {

// Draws a sprite frame. Content size = the frame's original size; anchor (0.5, 0.5), honoured.
// A sprite whose frame or picture is missing is still a valid (empty, invisible) node.
class Sprite : public Node {
  public:
    // An empty sprite (no frame yet).
    static Ref<Sprite> create();
    // The frame with this name from the sprite-frame cache.
    static Ref<Sprite> createWithFrameName(const std::string& frameName);
    // A whole picture file, through the texture cache.
    static Ref<Sprite> createWithFile(const std::string& fileName);
    static Ref<Sprite> createWithFrame(const Ref<SpriteFrame>& frame);
    static Ref<Sprite> createWithTexture(const Ref<Texture>& texture);

    // Shows another frame (the content size follows it); nullptr clears the sprite.
    void setSpriteFrame(const Ref<SpriteFrame>& frame);
    // Shows a frame of the cache by name (logged when missing, the old frame stays).
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* spriteFrame() const { return frame_.get(); }
    // The frame's texture (loading it if needed); the sprite keeps it alive from then on.
    Texture* texture() const;

    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode blend) {
        blend_ = blend;
        markChanged();
    }
    bool isFlippedX() const { return flipX_; }
    void setFlippedX(bool flip) {
        flipX_ = flip;
        markChanged();
    }
    bool isFlippedY() const { return flipY_; }
    void setFlippedY(bool flip) {
        flipY_ = flip;
        markChanged();
    }

    // Keeps the sprite at least this scale and, when the window shows more than the visible area
    // (side bars, a scene laid out for another window shape), makes it cover the whole window: up
    // in scale for the height, mirrored copies beside it for the width. For whole pictures used as
    // backdrops, centred on the screen under unscaled parents.
    void setCoversView(float minScale);

    void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity,
               const Color3B& parentColor) override;
    void draw(Renderer& renderer) override;

  protected:
    Sprite();

  private:
    Ref<SpriteFrame> frame_;
    mutable Ref<Texture> texture_;  // the frame's texture once asked for: in use while the sprite lives
    BlendMode blend_ = BlendMode::Normal;
    bool flipX_ = false;
    bool flipY_ = false;
    float coverMinScale_ = 0.0f;  // > 0 while the sprite covers the window (setCoversView)
    int coverCopies_ = 0;         // mirrored copies drawn on each side to cover a wide window
};

}  // namespace engine
