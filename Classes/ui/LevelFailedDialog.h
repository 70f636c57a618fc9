#pragma once

#include <vector>

#include "engine/Ref.h"
#include "ui/DialogBase.h"

// The dialog of a lost level: the level number, a breathing broken heart, how far each goal got,
// and the choice between quitting to the level list and retrying the level in place.
class LevelFailedDialog : public DialogBase {
  public:
    static constexpr int kTagTitle = 10004;
    static constexpr int kTagFailureText = 10008;
    static constexpr int kTagGoalState = 10011;

    // A new dialog, laid out, not yet shown.
    static engine::Ref<LevelFailedDialog> create();

    // Shows the result of `level` with the goal display's counters.
    void onShow(int level, const std::vector<int>& collectList);
    // Close and quit: shuts the play field down, closes the dialog and opens the level list.
    void onQuit(engine::MenuItem* sender);
    // Retry: restarts the level in the play field beneath, then closes the dialog.
    void onRetry(engine::MenuItem* sender);

    // The level shown.
    int getLevel() const { return level; }

  protected:
    LevelFailedDialog();

  private:
    void build();

    int level = 0;
};
