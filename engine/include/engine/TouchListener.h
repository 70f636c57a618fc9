#pragma once

#include <functional>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Touch.h"

namespace engine {

class Node;

// A one-touch-at-a-time listener. `onBegan` answers whether it claims the touch; only a claimed
// touch brings `onMoved` and `onEnded` (or `onCancelled`). A swallowing listener that claims a touch
// hides it from every listener after it. Register it on a node (Node::addTouchListener): it is then
// offered touches in scene-graph order, topmost first, and only while that node is running.
class TouchListener : public Object {
  public:
    // A new listener with no handlers (a missing onBegan claims nothing).
    static Ref<TouchListener> create();

    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    // The mouse moved with no button held (desktops). `covered` is true when a listener above
    // took the pointer (or it left the window); the answer says whether this one takes it, so that
    // those below see it covered. A full-screen blocker answers true.
    std::function<bool(const Vec2& location, bool covered)> onHover;

    bool swallowsTouches() const { return swallow_; }
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    // A disabled listener is offered nothing (claimed touches still get their end).
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // The node it is registered on, or nullptr when not registered.
    Node* node() const { return node_; }

  private:
    friend class EventDispatcher;
    TouchListener() = default;

    bool swallow_ = false;
    bool enabled_ = true;
    Node* node_ = nullptr;  // set while registered; a node unregisters its listeners when freed
    unsigned long long order_ = 0;
};

}  // namespace engine
