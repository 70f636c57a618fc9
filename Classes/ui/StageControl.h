#pragma once

#include <vector>

// What the dialogs over the play field ask of it. The play field (`PopStagePanel`) implements this;
// a dialog finds it as its parent, so a dialog shown anywhere else simply skips these calls.
class StageControl {
  public:
    virtual ~StageControl() = default;

    // Shuts the play field down before the scene is left: stops its schedules, clears the board and
    // ends its touch handling.
    virtual void onHide() = 0;
    // Restarts the level being played, in place, with its full move budget.
    virtual void onRetry() = 0;
    // Declares the level lost: asks for a full-screen ad and shows the level failed dialog.
    virtual void showLevelFailed() = 0;
    // The goal pairs of the level being played, (code, count) each.
    virtual std::vector<int> goalPairs() const = 0;
    // False while a level line of a designer's is played: its result is not the built-in level's and
    // stays out of the player's profile.
    virtual bool keepsResults() const = 0;
};
