#pragma once

#include "engine/FadeTo.h"

namespace engine {

// Fades the node to full opacity (255) from its opacity at the start.
class FadeIn : public FadeTo {
  public:
    static Ref<FadeIn> create(float duration);

  protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

}  // namespace engine
