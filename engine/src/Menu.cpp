/*
 * Turns touches and pointer hover into calls on the MenuItem children. One touch is followed at a
 * time: began picks an item and stores the touch id, moved shifts the selection as the finger
 * slides, and ended activates the item still selected, while cancelled only unselects it. Hover is
 * kept separately from the press. onExit stops listening and undoes an unfinished press or hover.
 */
#include "engine/Menu.h"

#include "engine/Director.h"

namespace engine {

Ref<Menu> Menu::create() {
    Ref<Menu> menu(new Menu());
    menu->autorelease();
    return menu;
}

Ref<Menu> Menu::create(const std::vector<Ref<MenuItem>>& items) {
    Ref<Menu> menu = create();
    for (const auto& item : items) {
        if (item) menu->addChild(item);
    }
    return menu;
}

Menu::Menu() {
    const Director& director = Director::shared();
    // With a visible origin of (0, 20) and a size of 800 x 600 the menu is placed at (400, 320).
    setPosition(director.visibleOrigin() +
                Vec2{director.visibleSize().width * 0.5f, director.visibleSize().height * 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

void Menu::onEnter() {
    Layer::onEnter();
    // The listener is built on the first enter and reused later. Its call-backs hold a plain
    // pointer to this menu, so onExit has to unregister it.
    if (!listener_) {
        listener_ = TouchListener::create();
        listener_->setSwallowTouches(true);
        listener_->onBegan = [this](const Touch& t) { return began(t); };
        listener_->onMoved = [this](const Touch& t) { moved(t); };
        listener_->onEnded = [this](const Touch& t) { ended(t); };
        listener_->onCancelled = [this](const Touch& t) { cancelled(t); };
        listener_->onHover = [this](const Vec2& where, bool covered) { return hover(where, covered); };
    }
    addTouchListener(listener_);
}

void Menu::onExit() {
    if (listener_) removeTouchListener(listener_.get());
    if (tracking_) {
        // The fields are cleared before the item is told, so code run by unselected() already
        // finds the menu idle. The item is not activated.
        Ref<MenuItem> item = std::move(selected_);
        selected_ = nullptr;
        tracking_ = false;
        if (item) item->unselected();
    }
    if (hovered_) {
        Ref<MenuItem> item = std::move(hovered_);
        hovered_ = nullptr;
        item->setHovered(false);
    }
    Layer::onExit();
}

bool Menu::visibleUpToRoot() const {
    // A hidden ancestor hides the menu as well, so the menu's own flag is not enough.
    for (const Node* n = this; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    if (!Layer::isInsideClips(this, worldPoint)) return nullptr;  // a point where nothing is drawn
    const auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {  // topmost first
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint))
            return item;
    }
    return nullptr;
}

bool Menu::began(const Touch& touch) {
    // A second finger is refused while one is being followed.
    if (tracking_ || !enabled_ || !visibleUpToRoot()) return false;
    MenuItem* item = itemAt(touch.location());
    if (!item) return false;
    tracking_ = true;
    touchId_ = touch.id();
    selected_ = item;
    item->selected();
    return true;
}

void Menu::moved(const Touch& touch) {
    if (!tracking_ || touch.id() != touchId_) return;
    MenuItem* item = itemAt(touch.location());
    if (item == selected_.get()) return;
    Ref<MenuItem> old = std::move(selected_);
    // Null when the finger has left the items. tracking_ stays true, so sliding back onto an item
    // selects it again, and lifting outside activates nothing.
    selected_ = item;
    if (old) old->unselected();
    if (item) item->selected();
}

void Menu::ended(const Touch& touch) {
    if (!tracking_ || touch.id() != touchId_) return;
    // The local reference keeps the item alive through both calls. The state is cleared first and
    // no member is used after activate(), because the item's call-back may change the menu.
    Ref<MenuItem> item = std::move(selected_);
    selected_ = nullptr;
    tracking_ = false;
    if (item) {
        item->unselected();
        item->activate();
    }
}

bool Menu::hover(const Vec2& location, bool covered) {
    // A covered pointer, a disabled menu or a hidden one yields no item, which also ends a hover
    // already under way.
    MenuItem* item = covered || !enabled_ || !visibleUpToRoot() ? nullptr : itemAt(location);
    if (item != hovered_.get()) {
        Ref<MenuItem> old = std::move(hovered_);
        hovered_ = item;
        if (old) old->setHovered(false);
        if (item) item->setHovered(true);
    }
    return item != nullptr;
}

void Menu::cancelled(const Touch& touch) {
    if (!tracking_ || touch.id() != touchId_) return;
    Ref<MenuItem> item = std::move(selected_);
    selected_ = nullptr;
    tracking_ = false;
    if (item) item->unselected();
}

}  // namespace engine
