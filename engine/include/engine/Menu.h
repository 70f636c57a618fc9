#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/TouchListener.h"

namespace engine {

// A node holding menu items, with its own swallowing touch listener (registered while it is on the
// stage). A touch starts on the menu when the menu is enabled and visible with all its ancestors
// and one of its visible, enabled items contains the point (the topmost such item): that item is
// selected and the touch is claimed. Moving onto another item unselects the old one and selects the
// new one; moving off every item unselects. Ending on a selected item unselects and activates it;
// a cancelled touch only unselects. One touch at a time. A hovering pointer (desktops) marks the
// item under it (MenuItem::setHovered) unless something above covers it.
// The menu ignores its anchor and sits at the centre of the visible area unless placed elsewhere;
// item positions are relative to the menu's position.
class Menu : public Layer {
  public:
    static Ref<Menu> create();
    static Ref<Menu> create(const std::vector<Ref<MenuItem>>& items);
    template <class... I>
    static Ref<Menu> create(const Ref<I>&... items) {
        return create(std::vector<Ref<MenuItem>>{Ref<MenuItem>(items)...});
    }

    // Adds an item (same as addChild).
    void addItem(const Ref<MenuItem>& item, int z = 0, int tag = kNoTag) { addChild(item, z, tag); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // The item pressed by the current touch, or nullptr.
    MenuItem* selectedItem() const { return selected_.get(); }

    void onEnter() override;
    void onExit() override;

  protected:
    Menu();

  private:
    bool began(const Touch& touch);
    void moved(const Touch& touch);
    void ended(const Touch& touch);
    void cancelled(const Touch& touch);
    bool hover(const Vec2& location, bool covered);
    MenuItem* itemAt(const Vec2& worldPoint) const;
    bool visibleUpToRoot() const;

    Ref<TouchListener> listener_;
    Ref<MenuItem> selected_;
    Ref<MenuItem> hovered_;  // the item the pointer rests on (desktops)
    bool tracking_ = false;
    int touchId_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
