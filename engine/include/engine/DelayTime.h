#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Waits for its duration and changes nothing.
class DelayTime : public ActionInterval {
  public:
    static Ref<DelayTime> create(float duration);

    void update(float /*t*/) override {}
    // A wait changes nothing until it ends.
    float quietTime() const override { return duration() > elapsed() ? duration() - elapsed() : 0.0f; }

  protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
