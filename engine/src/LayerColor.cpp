#include "engine/LayerColor.h"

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
    setOpacity(color.a);
    setContentSize(size);
}

void LayerColor::draw(Renderer& renderer) {
    const Size& s = contentSize();
    const AffineTransform& m = drawTransform();
    const Color4B c(drawColor(), drawOpacity());
    const Vertex quad[4] = {
        {m.apply(Vec2{0.0f, 0.0f}), {0, 1}, c},
        {m.apply(Vec2{s.width, 0.0f}), {1, 1}, c},
        {m.apply(Vec2{0.0f, s.height}), {0, 0}, c},
        {m.apply(Vec2{s.width, s.height}), {1, 0}, c},
    };
    renderer.drawQuad(quad, nullptr, blend_);
}

}  // namespace engine
