#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Makes the node visible (an instant action).
class Show : public ActionInterval {
  public:
    static Ref<Show> create();

    void update(float t) override;

  protected:
    Show() : ActionInterval(0.0f) {}
};

}  // namespace engine
