#pragma once

#include "engine/Ref.h"
#include "ui/DialogBase.h"

class GoalPanel;

// The level's goal, shown once as a level starts: a banner titled "GOAL" with the goal panel slides
// up from below the screen, rests at the centre, slides out at the top and removes itself, 3.4 s in
// all. Until then the screen behind is dimmed and every touch is taken by the banner.
class LevelGoalBanner : public DialogBase {
  public:
    static constexpr int kTagGoalPanel = 10002;
    // Seconds from onShow until the banner removes itself.
    static constexpr float kShownTime = 3.4f;

    // A new banner, laid out, not yet shown.
    static engine::Ref<LevelGoalBanner> create();

    // Shows the goal of `level` and starts the slide in and out.
    void onShow(int level);
    // The goal panel inside the banner.
    GoalPanel* getGoalPanel() const;

  protected:
    LevelGoalBanner();

  private:
    void build();
};
