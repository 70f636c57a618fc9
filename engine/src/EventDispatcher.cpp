/*
 * Routes touches and pointer hover to listeners attached to nodes, topmost first in the running
 * scene's drawing order. touchBegan stores the listeners that claim a touch, and deliver sends its
 * moves and its end or cancel to those alone. listeners_ holds the registrations; a null node_
 * marks a listener as detached, and a node's listenerCount_ lets collect skip the search for nodes
 * that have none. Handlers may add or remove listeners while they run, so loops that call them
 * walk separate lists holding references.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"

namespace engine {

Ref<TouchListener> TouchListener::create() {
    Ref<TouchListener> listener(new TouchListener());
    listener->autorelease();
    return listener;
}

void EventDispatcher::addListener(const Ref<TouchListener>& listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher::addListener: listener or node missing; ignored");
        return;
    }
    // A listener serves one node at a time; removing it first also lowers the old node's count.
    if (listener->node_) removeListener(listener.get());
    listener->node_ = node;
    listener->order_ = ++nextOrder_;
    ++node->listenerCount_;
    listeners_.push_back(listener);
}

void EventDispatcher::removeListener(TouchListener* listener) {
    if (!listener) return;
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const Ref<TouchListener>& l) { return l.get() == listener; });
    // A listener not in the list changes nothing, so removing twice does not lower the count
    // twice.
    if (it == listeners_.end()) return;
    Ref<TouchListener> keep = *it;  // may be the last reference; the handlers could be running
    if (listener->node_) --listener->node_->listenerCount_;
    listener->node_ = nullptr;
    listeners_.erase(it);
}

void EventDispatcher::removeListenersOf(Node* node) {
    // These references keep the listeners, and whatever their handlers captured, alive until the
    // list and the count are settled.
    std::vector<Ref<TouchListener>> removed;
    for (auto& l : listeners_) {
        if (l->node_ == node) {
            l->node_ = nullptr;
            removed.push_back(l);
        }
    }
    if (removed.empty()) return;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const Ref<TouchListener>& l) { return l->node_ == nullptr; }),
                     listeners_.end());
    node->listenerCount_ = 0;
}

// Puts children with negative z first, then the node's own listeners in the order added, then the
// other children; read backwards, the last one added on the topmost node comes first.
void EventDispatcher::collect(Node* node, std::vector<Ref<TouchListener>>& out,
                              std::vector<TouchListener*>& perNode) {
    const auto& kids = node->children();  // sorted drawing order
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collect(kids[i].get(), out, perNode);
    if (node->listenerCount_ > 0) {
        for (auto& l : listeners_) {
            if (l->node_ == node) out.push_back(l);
        }
    }
    for (; i < kids.size(); ++i) collect(kids[i].get(), out, perNode);
}

void EventDispatcher::touchBegan(int id, const Vec2& location) {
    Director& director = Director::shared();
    if (director.isInTransition()) return;                 // taps during a scene fade do nothing
    if (touches_.count(id)) touchCancelled(id, location);  // a lost end: the old touch is cancelled
    Scene* scene = director.runningScene();
    // A scene waiting to replace the current one is returned here before it has entered, and then
    // the touch is dropped.
    if (!scene || !scene->isRunning()) return;

    // Drawing order over the whole scene, then offered in reverse: topmost first.
    std::vector<Ref<TouchListener>> order;
    std::vector<TouchListener*> scratch;
    collect(scene, order, scratch);
    ActiveTouch active{Touch(id, location), {}};
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        TouchListener* l = it->get();
        // Checked per listener because an earlier handler may have detached or disabled it.
        if (!l->node_ || !l->enabled_ || !l->node_->isRunning() || !l->onBegan) continue;
        if (!l->onBegan(active.touch)) continue;
        active.claimers.push_back(*it);
        if (l->swallow_) break;
    }
    // An unclaimed touch is not stored, so deliver ignores its later events.
    if (!active.claimers.empty()) touches_[id] = std::move(active);
}

void EventDispatcher::deliver(int id, const Vec2& location, Phase phase) {
    auto found = touches_.find(id);
    if (found == touches_.end()) return;
    found->second.touch.moveTo(location);
    // These copies, and the erase before any handler runs, let handlers cancel or clear touches;
    // an ended touch is not delivered twice.
    const Touch touch = found->second.touch;
    const std::vector<Ref<TouchListener>> claimers = found->second.claimers;
    if (phase != Phase::Moved) touches_.erase(found);
    for (const auto& l : claimers) {
        // A listener removed meanwhile, or whose node left the stage, hears nothing more.
        if (!l->node_ || !l->node_->isRunning()) continue;
        // enabled_ is not checked, so a listener disabled during a touch still hears its end.
        switch (phase) {
            case Phase::Moved:
                if (l->onMoved) l->onMoved(touch);
                break;
            case Phase::Ended:
                if (l->onEnded) l->onEnded(touch);
                break;
            case Phase::Cancelled:
                if (l->onCancelled) l->onCancelled(touch);
                break;
        }
    }
}

void EventDispatcher::touchMoved(int id, const Vec2& location) {
    deliver(id, location, Phase::Moved);
}

void EventDispatcher::touchEnded(int id, const Vec2& location) {
    deliver(id, location, Phase::Ended);
}

void EventDispatcher::touchCancelled(int id, const Vec2& location) {
    deliver(id, location, Phase::Cancelled);
}

void EventDispatcher::cancelAllTouches() {
    // Copied first because touchCancelled erases from touches_.
    std::vector<std::pair<int, Vec2>> open;
    for (auto& [id, active] : touches_) open.emplace_back(id, active.touch.location());
    for (auto& [id, where] : open) touchCancelled(id, where);
}

void EventDispatcher::hover(const Vec2& location, bool covered) {
    Scene* scene = Director::shared().runningScene();
    if (!scene || !scene->isRunning()) return;
    std::vector<Ref<TouchListener>> order;
    std::vector<TouchListener*> scratch;
    collect(scene, order, scratch);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        TouchListener* l = it->get();
        if (!l->node_ || !l->node_->isRunning() || !l->onHover) continue;
        // A disabled listener is told it is covered and does not cover those below.
        const bool takes = l->onHover(location, covered || !l->enabled_);
        if (takes && l->enabled_) covered = true;
    }
}

void EventDispatcher::pointerMoved(const Vec2& location) {
    hover(location, false);
}

void EventDispatcher::pointerLeft() {
    hover(Vec2{}, true);
}

void EventDispatcher::clear() {
    for (auto& l : listeners_) {
        if (l->node_) l->node_->listenerCount_ = 0;
        l->node_ = nullptr;
    }
    listeners_.clear();
    // Open touches are dropped without onCancelled being called.
    touches_.clear();
}

}  // namespace engine
