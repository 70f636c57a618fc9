#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Removes the node from its parent with clean-up (an instant action; usually last in a sequence).
class RemoveSelf : public ActionInterval {
  public:
    static Ref<RemoveSelf> create();

    void update(float t) override;

  protected:
    RemoveSelf() : ActionInterval(0.0f) {}
};

}  // namespace engine
