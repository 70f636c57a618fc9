#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Turns the node to an angle in degrees (clockwise positive) the short way round.
class RotateTo : public ActionInterval {
  public:
    static Ref<RotateTo> create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}

  private:
    float start_ = 0.0f;
    float delta_ = 0.0f;
    float end_;
};

}  // namespace engine
