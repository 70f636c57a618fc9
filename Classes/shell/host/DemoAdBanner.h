#pragma once

#include "engine/LayerColor.h"
#include "engine/Ref.h"

// The desktop's stand-in for the banner ad: a thin strip along the bottom edge of the screen. It
// is as tall as a phone's standard banner (50 of 360 points across, i.e. 150 design units), which
// keeps it inside the margin every screen leaves free below the board and its buttons. It is only
// drawn: touches pass through it.
class DemoAdBanner : public engine::LayerColor {
  public:
    static constexpr int kTagBanner = 70001;
    // Above the screen's own layers, below the full-screen cards.
    static constexpr int kZBanner = 19000;
    static constexpr float kHeight = 150.0f;

    // A strip as wide as the visible screen.
    static engine::Ref<DemoAdBanner> create();

  private:
    DemoAdBanner();
};
