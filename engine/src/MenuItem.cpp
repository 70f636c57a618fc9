#include "engine/MenuItem.h"

namespace engine {

Ref<MenuItem> MenuItem::create(Callback callback) {
    Ref<MenuItem> item(new MenuItem(std::move(callback)));
    item->autorelease();
    return item;
}

MenuItem::MenuItem(Callback callback) : callback_(std::move(callback)) {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    Ref<MenuItem> keep(this);
    Callback callback = callback_;  // the call may replace the item's own call-back
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    // An item squashed to nothing (a dialog popping in from scale 0) covers no point at all.
    const AffineTransform world = worldTransform();
    if (world.a * world.d - world.b * world.c == 0.0f) return false;
    const Vec2 local = world.inverse().apply(worldPoint);
    return Rect{0.0f, 0.0f, contentSize().width, contentSize().height}.containsPoint(local);
}

}  // namespace engine
