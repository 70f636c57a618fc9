#pragma once

#include <vector>

#include "engine/Ref.h"
#include "ui/DialogBase.h"

class GoalStatePanel;

// The dialog of a won level: records the result in the player profile, shows the level, the goal
// state, the score and the earned stars landing one after another, asks the host for a full-screen
// ad once the stars are in, and leads back to the level list.
class LevelCompleteDialog : public DialogBase {
  public:
    static constexpr int kTagScore = 10003;
    static constexpr int kTagTitle = 10006;
    static constexpr int kTagGoalState = 10009;
    // Particle shown where a star lands.
    static constexpr const char* kStarParticle = "particle/levelwin_star.plist";

    // A new dialog, laid out with its initial texts, not yet shown.
    static engine::Ref<LevelCompleteDialog> create();

    // Records and shows the result of `level`: stars and score from the star gauge, the goal
    // display's counters.
    void onShow(int level, int stars, int score, const std::vector<int>& collectList);
    // Close and continue: shuts the play field down, closes the dialog and opens the level list.
    void onContinue(engine::MenuItem* sender);
    // Stops the pending star sequence and ad request, then closes.
    void onHide() override;
    // Asks the host for a full-screen ad and hides the banner ad.
    void showInterstitial();
    // Star k (1..3) drops in after `delay` seconds.
    void showStar(int k, float delay);
    // Star k has landed: sound, sparkle and a small shake of the panel.
    void playStar(int k);

    // The level shown, and whether this win was its first completion.
    int getLevel() const { return level; }
    bool isFirstCompletion() const { return firstCompletion; }
    // Seconds from onShow to the full-screen ad request for a star count.
    static float interstitialDelay(int stars);

  protected:
    LevelCompleteDialog();

  private:
    void build();

    int level = 0;
    bool firstCompletion = false;
};
