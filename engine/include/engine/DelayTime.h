#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Waits for its duration and changes nothing.
class DelayTime : public ActionInterval {
  public:
    static Ref<DelayTime> create(float duration);

    void update(float /*t*/) override {}

  protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
