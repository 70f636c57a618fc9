#pragma once

#include "engine/Action.h"

namespace engine {

// An action with a duration d: each step adds dt to the elapsed time and calls update(t) with
// t = min(1, elapsed / d). d = 0 completes on its first step with update(1). Subclasses (the
// game's own included) implement update(t); composites and easings call update() directly.
class ActionInterval : public Action {
  public:
    float duration() const { return duration_; }
    float elapsed() const { return elapsed_; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Applies the progress t (0 at the start, 1 at the end; easings may go beyond).
    virtual void update(float t) = 0;

  protected:
    explicit ActionInterval(float duration);

  private:
    float duration_;
    float elapsed_ = 0.0f;
    bool stepped_ = false;
};

}  // namespace engine
