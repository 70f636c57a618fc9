#pragma once

#include "engine/Ref.h"
#include "ui/DialogBase.h"

// The offer made when the moves run out while a rewarded video is ready: a banner slides in and
// proposes a video for extra moves. Watching hands over to the host at once; closing or giving up
// slides the banner out through the top and declares the level lost.
class OutOfMoveBanner : public DialogBase {
  public:
    static constexpr int kTagBannerMenu = 10003;
    static constexpr int kTagOffer = 10004;  // the line saying what watching gives
    // Half the banner's travel beyond the screen edges.
    static constexpr float kOffscreen = 558.0f;

    // A new banner, laid out, not yet shown.
    static engine::Ref<OutOfMoveBanner> create();

    // Plays the level-fail sound, stops the music and slides the banner in.
    void onShow();
    // Watch: plays the video when the host still has one ready, else declares the level lost;
    // the banner goes at once.
    void onWatchAD(engine::MenuItem* sender);
    // Close and give up: the banner slides out through the top, then the level is declared lost.
    void onClose(engine::MenuItem* sender);
    // Declares the level lost on the play field beneath.
    void showFailDialog();

  protected:
    OutOfMoveBanner();

  private:
    void build();
    // The banner's menu (tag 10003).
    engine::Menu* getBannerMenu() const;
};
