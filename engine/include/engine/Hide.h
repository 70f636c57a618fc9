#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Makes the node invisible (an instant action).
class Hide : public ActionInterval {
  public:
    static Ref<Hide> create();

    void update(float t) override;

  protected:
    Hide() : ActionInterval(0.0f) {}
};

}  // namespace engine
