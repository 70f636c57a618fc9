#pragma once

#include "engine/Node.h"

namespace engine {

// Draws its children only where its stencil node draws. The stencil is drawn in the clipping node's
// own space (as if it were a child) but never shown; what counts is the area its triangles cover.
// The stencil enters and leaves the stage with the clipping node, so its actions run too.
class ClippingNode : public Node {
  public:
    static Ref<ClippingNode> create();
    static Ref<ClippingNode> create(const Ref<Node>& stencil);

    Node* stencil() const { return stencil_.get(); }
    // Replaces the stencil (nullptr: children are drawn unclipped).
    void setStencil(const Ref<Node>& stencil);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity,
               const Color3B& parentColor) override;

  protected:
    ClippingNode() = default;

  private:
    Ref<Node> stencil_;
};

}  // namespace engine
