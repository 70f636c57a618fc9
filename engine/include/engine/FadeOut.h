#pragma once

#include "engine/FadeTo.h"

namespace engine {

// Fades the node to opacity 0 from its opacity at the start.
class FadeOut : public FadeTo {
  public:
    static Ref<FadeOut> create(float duration);

  protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
