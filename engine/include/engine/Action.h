#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The node runs it: startWithTarget(), then step(dt)
// once per frame until isDone(), then stop(). Stopping early (stopAllActions) also calls stop().
// An action object runs on one node at a time.
class Action : public Object {
  public:
    static constexpr int kNoTag = -1;

    // Binds the action to its node and resets its progress.
    virtual void startWithTarget(Node* target);
    // Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    // True when the action has finished.
    virtual bool isDone() const = 0;
    // Ends the action; afterwards it has no target.
    virtual void stop();

    // Seconds from now during which stepping this action changes nothing and calls nothing (a
    // wait); 0 for an action that may change its node in the next step.
    virtual float quietTime() const { return 0.0f; }
    // The node the action runs on (nullptr when not running).
    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Node* target_ = nullptr;

  private:
    friend class ActionManager;
    friend class Node;

    int tag_ = kNoTag;
    unsigned long long startedInPass_ = 0;  // action-manager pass it was started in (0: outside one)
};

}  // namespace engine
