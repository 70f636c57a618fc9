/*
 * Draws a rectangle of one colour. The colour given at creation is split into the node's colour
 * and opacity, and draw reads back the resulting draw colour and opacity for a single untextured
 * quad. The quad spans the content size, or a larger area around its centre when coversView_ is
 * set.
 */
#include "engine/LayerColor.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

Ref<LayerColor> LayerColor::create(const Color4B& color) {
    return create(color, Director::shared().visibleSize().width, Director::shared().visibleSize().height);
}

Ref<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    Ref<LayerColor> layer(new LayerColor(color, Size{width, height}));
    layer->autorelease();
    return layer;
}

LayerColor::LayerColor(const Color4B& color, const Size& size) {
    setColor(color.rgb());
    // The alpha lives on as the node's opacity, so a later setOpacity replaces it.
    setOpacity(color.a);
    setContentSize(size);
}

void LayerColor::draw(Renderer& renderer) {
    const Size& s = contentSize();
    Vec2 low{0.0f, 0.0f};
    Vec2 high{s.width, s.height};
    if (coversView_) {
        // Twice the window each way from the centre: enough wherever the layer sits on screen.
        const Size view = Director::shared().viewRect().size;
        const Vec2 centre{s.width * 0.5f, s.height * 0.5f};
        // A 400 x 300 layer in a 1000 x 600 view has its centre at (200, 150) and half sizes 1000
        // and 600, so x runs from -800 to 1200 and y from -450 to 750. A layer over twice the
        // view's size keeps its own extent.
        const float halfW = std::max(s.width * 0.5f, view.width);
        const float halfH = std::max(s.height * 0.5f, view.height);
        low = {centre.x - halfW, centre.y - halfH};
        high = {centre.x + halfW, centre.y + halfH};
    }
    const AffineTransform& m = drawTransform();
    const Color4B c(drawColor(), drawOpacity());
    const Vertex quad[4] = {
        {m.apply(Vec2{low.x, low.y}), {0, 1}, c},
        {m.apply(Vec2{high.x, low.y}), {1, 1}, c},
        {m.apply(Vec2{low.x, high.y}), {0, 0}, c},
        {m.apply(Vec2{high.x, high.y}), {1, 0}, c},
    };
    renderer.drawQuad(quad, nullptr, blend_);
}

}  // namespace engine
