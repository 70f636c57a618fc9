#pragma once

#include <cstdint>

#include "engine/ActionInterval.h"

namespace engine {

// Changes the node's opacity from its value at the start to a value.
class FadeTo : public ActionInterval {
  public:
    static Ref<FadeTo> create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

  private:
    float start_ = 255.0f;
    uint8_t end_;
};

}  // namespace engine
