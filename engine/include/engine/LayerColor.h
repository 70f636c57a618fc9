#pragma once

#include "engine/BlendMode.h"
#include "engine/Layer.h"

namespace engine {

// A layer filled with a solid colour at an opacity over its content size.
class LayerColor : public Layer {
  public:
    // The size of the visible area.
    static Ref<LayerColor> create(const Color4B& color);
    static Ref<LayerColor> create(const Color4B& color, float width, float height);

    // When set, the fill reaches past the content size to cover the whole window around the
    // layer's centre (side bars, a scene laid out for another window shape); the content size and
    // so touches and bounds stay as they are. For full-screen dimmers under unscaled parents.
    void setCoversView(bool covers) {
        coversView_ = covers;
        markChanged();
    }

    void draw(Renderer& renderer) override;
    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode blend) {
        blend_ = blend;
        markChanged();
    }

  protected:
    LayerColor(const Color4B& color, const Size& size);

  private:
    BlendMode blend_ = BlendMode::Normal;
    bool coversView_ = false;
};

}  // namespace engine
