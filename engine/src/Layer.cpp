#include "engine/Layer.h"

#include "engine/Director.h"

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

}  // namespace engine
