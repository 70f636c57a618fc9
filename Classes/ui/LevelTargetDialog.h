#pragma once

#include "engine/MenuItem.h"
#include "engine/Ref.h"
#include "ui/DialogBase.h"

// The dialog a tap on an open level of the level list brings up: the level number, the stars
// already earned there, the goal as a sentence and as goal items, and the choice between closing
// (back to the list) and playing the level.
class LevelTargetDialog : public DialogBase {
  public:
    static constexpr int kTagTitle = 10005;
    static constexpr int kTagGoalSentence = 10007;
    static constexpr int kTagGoalItems = 10009;

    // A new dialog with every child built (texts still the initial ones), not yet shown.
    static engine::Ref<LevelTargetDialog> create();

    // Fills the dialog for a level and pops it in; the level list adds it first (z 701, tag 30001).
    void onShow(int level);
    // Close button: closes the dialog, then clicks.
    void onClose(engine::MenuItem* sender);
    // Play button: closes the dialog and starts the level in a new play field (no click).
    void onPlay(engine::MenuItem* sender);

    // The level shown.
    int getLevel() const { return level; }
    // The earned star k (1..3), lit on its slot when the level holds more than k - 1 stars.
    engine::Sprite* getStar(int k) const { return getEarnedStar(k); }

  protected:
    LevelTargetDialog();

  private:
    void build();

    int level = 0;
};
