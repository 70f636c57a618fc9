#pragma once

#include <map>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace engine {

class Node;

// Delivers touches to listeners. On a touch's start, the listeners of the running scene are
// offered it topmost first: the reverse of drawing order over the whole scene (several listeners of
// one node: the one registered last first). Each listener that claims it gets the touch's moves and
// its end, in the order they claimed it; a swallowing claimer stops the offer. Listeners whose node
// is not running get nothing. While a scene transition runs, new touches are ignored.
// The platform feeds events in design coordinates; handlers may add or remove listeners and nodes.
class EventDispatcher {
  public:
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    // Cancels every touch in progress (claimers get onCancelled), e.g. when the scene changes.
    void cancelAllTouches();
    // The pointer hovers at `location` (no touch held): listeners with onHover hear it topmost
    // first, each told whether one above took it.
    void pointerMoved(const Vec2& location);
    // The pointer left the window: every hover listener hears it covered.
    void pointerLeft();

    // Registers a listener on a node (a listener already registered is moved to the new node).
    void addListener(const Ref<TouchListener>& listener, Node* node);
    void removeListener(TouchListener* listener);
    void removeListenersOf(Node* node);
    // Number of listeners registered (on any node).
    size_t listenerCount() const { return listeners_.size(); }
    // Touches in progress.
    size_t activeTouchCount() const { return touches_.size(); }
    void clear();

  private:
    struct ActiveTouch {
        Touch touch;
        std::vector<Ref<TouchListener>> claimers;
    };
    enum class Phase { Moved, Ended, Cancelled };

    void deliver(int id, const Vec2& location, Phase phase);
    void hover(const Vec2& location, bool covered);
    void collect(Node* node, std::vector<Ref<TouchListener>>& out, std::vector<TouchListener*>& perNode);

    std::vector<Ref<TouchListener>> listeners_;
    std::map<int, ActiveTouch> touches_;
    unsigned long long nextOrder_ = 0;
};

}  // namespace engine
