#pragma once

#include "engine/Action.h"
#include "engine/ActionInterval.h"

namespace engine {

// Runs its action again and again: each time it ends it is restarted, and the time left over in
// that step is carried into the new cycle. Never done; stop it or its node.
class RepeatForever : public Action {
  public:
    static Ref<RepeatForever> create(const Ref<ActionInterval>& action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    float quietTime() const override { return inner_ ? inner_->quietTime() : 0.0f; }
    // The repeated action.
    ActionInterval* inner() const { return inner_.get(); }

  protected:
    explicit RepeatForever(const Ref<ActionInterval>& action) : inner_(action) {}

  private:
    Ref<ActionInterval> inner_;
};

}  // namespace engine
