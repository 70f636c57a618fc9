/*
 * A node the size of the visible area that can clip its subtree to a rectangle. visit puts that
 * rectangle into the stencil before drawing the subtree, and isInsideClips tests a point against
 * the same rectangles, so touches can follow what is drawn.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

Ref<Layer> Layer::create() {
    Ref<Layer> layer(new Layer());
    layer->autorelease();
    return layer;
}

Layer::Layer() {
    setAnchorPoint({0.5f, 0.5f});
    setAnchorIgnored(true);
    setContentSize(Director::shared().visibleSize());
}

bool Layer::isInsideClips(const Node* node, const Vec2& worldPoint) {
    for (const Node* n = node; n; n = n->parent()) {
        const auto* layer = dynamic_cast<const Layer*>(n);
        if (!layer || !layer->clipRect_) continue;
        // A clip rectangle is in the space of the layer's parent, so the point is converted there.
        // For a layer without a parent the world point is used as it is.
        const Vec2 local = n->parent() ? n->parent()->convertToNodeSpace(worldPoint) : worldPoint;
        if (!layer->clipRect_->containsPoint(local)) return false;
    }
    return true;
}

void Layer::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity,
                  const Color3B& parentColor) {
    if (!clipRect_ || !isVisible()) {
        Node::visit(renderer, parentWorld, parentOpacity, parentColor);
        return;
    }
    const Rect& r = *clipRect_;
    const Color4B white = Color4B::white();
    // The mask uses the parent's transform, not the layer's own, so moving the layer slides its
    // content under a clip that stays in place.
    const Vertex mask[4] = {
        {parentWorld.apply(Vec2{r.minX(), r.minY()}), {0, 1}, white},
        {parentWorld.apply(Vec2{r.maxX(), r.minY()}), {1, 1}, white},
        {parentWorld.apply(Vec2{r.minX(), r.maxY()}), {0, 0}, white},
        {parentWorld.apply(Vec2{r.maxX(), r.maxY()}), {1, 0}, white},
    };
    // The order matters: the quad drawn between these two begin calls is the mask, and endStencil
    // must follow the subtree or later nodes would be clipped too.
    renderer.beginStencil();
    renderer.drawQuad(mask, nullptr, BlendMode::Normal);
    renderer.beginStencilContent();
    Node::visit(renderer, parentWorld, parentOpacity, parentColor);
    renderer.endStencil();
}

}  // namespace engine
