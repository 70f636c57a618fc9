#pragma once

#include <optional>

#include "engine/Node.h"

namespace engine {

// A plain container the size of the visible area. Anchor (0.5, 0.5), ignored for positioning by
// default (its bottom-left corner sits at its position); call setAnchorIgnored(false) to honour it.
class Layer : public Node {
  public:
    static Ref<Layer> create();

    // Draws the layer's subtree only inside `rect`, given in the parent's space (so the clip stays
    // put while the layer moves, as a strip of pages sliding under a window); menus below it take
    // no touches outside it either. std::nullopt: no clipping.
    void setClipRect(const std::optional<Rect>& rect) {
        clipRect_ = rect;
        markChanged();
    }
    const std::optional<Rect>& clipRect() const { return clipRect_; }
    // False when the world point lies outside the clip rect of this layer or of a layer above it.
    static bool isInsideClips(const Node* node, const Vec2& worldPoint);

    void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity,
               const Color3B& parentColor) override;

  protected:
    Layer();

  private:
    std::optional<Rect> clipRect_;
};

}  // namespace engine
