#pragma once

#include <functional>

#include "engine/Node.h"

namespace engine {

// Something a Menu can press: the menu calls selected() when a touch presses it, unselected() when
// the touch leaves it or ends, and activate() when the touch ends on it. Anchor (0.5, 0.5),
// honoured; opacity and colour cascade to its children.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(MenuItem* sender)>;

    // An item without a picture (give it a content size), running `callback` when activated.
    static Ref<MenuItem> create(Callback callback = nullptr);

    // Runs the call-back (when enabled).
    virtual void activate();
    // The item is pressed.
    virtual void selected();
    // The item is no longer pressed.
    virtual void unselected();
    // The pointer rests on the item (desktops), or has left it.
    virtual void setHovered(bool hovered) { hovered_ = hovered; }
    bool isHovered() const { return hovered_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // True when the world point lies inside the item's content rectangle.
    bool containsWorldPoint(const Vec2& worldPoint) const;

  protected:
    explicit MenuItem(Callback callback);

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
    bool hovered_ = false;
};

}  // namespace engine
