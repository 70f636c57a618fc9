#pragma once

#include <functional>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/TouchListener.h"

// The desktop's stand-in for a full-screen ad: a card over the whole screen with a countdown and
// a close button, worded as the player would see a real one (the video card says what it gives). It claims
// every touch while shown, so nothing beneath it can be pressed. The countdown runs on the game clock. When
// it reaches zero the card closes itself as watched; the close button closes it early as not watched. Either
// way `onEnd` runs once, then the card is gone. A card taken off the screen by anything else (its scene
// replaced) ends without calling `onEnd`.
class DemoAdCard : public engine::Layer {
  public:
    enum class Kind {
        Interstitial,   // a short card the player may skip
        RewardedVideo,  // a countdown the player must sit through to earn the reward
    };
    using EndCallback = std::function<void(bool watched)>;

    static constexpr int kTagCard = 70010;
    static constexpr int kTagCloseButton = 70011;
    static constexpr int kTagCountdown = 70012;
    static constexpr int kTagTitle = 70013;
    // Above every dialog of every screen.
    static constexpr int kZCard = 20000;

    // A card of this kind counting down `seconds` whole seconds; a video card offers `rewardMoves`
    // moves (0: "more moves").
    static engine::Ref<DemoAdCard> create(Kind kind, int seconds, int rewardMoves, EndCallback onEnd);

    // Puts the card on top of `parent` (normally the running scene) and starts the countdown.
    void showOn(engine::Node* parent);
    // The close button: ends the card as not watched.
    void onClose();

    Kind kind() const { return kind_; }
    // Whole seconds left on the countdown.
    int secondsLeft() const { return secondsLeft_; }
    // The close button (for a player's tap, or a test's).
    engine::Node* closeButton() const;

    void onExit() override;

  private:
    DemoAdCard(Kind kind, int seconds, int rewardMoves, EndCallback onEnd);
    void build();
    void tick();
    void finish(bool watched);

    Kind kind_;
    int secondsLeft_;
    int rewardMoves_;
    EndCallback onEnd_;
    bool ended_ = false;
    engine::Ref<engine::Label> countdown_;
    engine::Weak<engine::Node> closeButton_;
    engine::Ref<engine::TouchListener> touchListener_;
};
