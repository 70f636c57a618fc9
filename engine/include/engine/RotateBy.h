#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Turns the node by an angle in degrees (clockwise positive) from its rotation at the start.
class RotateBy : public ActionInterval {
  public:
    static Ref<RotateBy> create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}

  private:
    float start_ = 0.0f;
    float delta_;
};

}  // namespace engine
