#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "shell/HostBridge.h"

class DemoAdCard;

// The host of a desktop run: it answers the same host methods, with the same type signatures, as
// the phone's host class, so the game cannot tell the two apart.
//
//  - Language: simplified Chinese when the locale (LC_ALL, else LC_MESSAGES, else LANG) starts
//    with zh_CN or zh_Hans.
//  - Banner and interstitial: there is no ad network; requests are logged, and with demo ads on
//    they are drawn as placeholders (a strip along the bottom, a short card the player may skip).
//  - Rewarded video: always ready. Playing it shows a countdown card with a close button and sends
//    the reports the phone's host would: ready at once, then complete with "5" and closed when the
//    countdown ends, or closed alone when the player closes the card early.
//  - More games and rating: the configured address opens in the desktop's browser (only https
//    addresses; the address is one argument of xdg-open, never passed through a shell).
class DesktopHost : public HostBridge {
  public:
    struct Options {
        bool demoAds = false;     // draw the banner and interstitial placeholders
        bool openBrowser = true;  // false in headless runs: addresses are only logged
    };
    // Opens an address that passed the safety check; true when it was handed on.
    using BrowserOpener = std::function<bool(const std::string& address)>;

    static constexpr int kVideoSeconds = 5;
    static constexpr int kInterstitialSeconds = 3;
    // Moves a watched video grants, as the phone's host reports them (and tells beforehand).
    static constexpr int kGrantedMoves = 5;

    explicit DesktopHost(Options options);
    ~DesktopHost() override;

    bool hasMethod(const std::string& name, const std::string& signature) override;
    void callVoid(const std::string& name, const std::string& signature,
                  const std::vector<Argument>& arguments) override;
    int callInt(const std::string& name, const std::string& signature) override;

    // Replaces how addresses are opened (tests record them instead).
    void setBrowserOpener(BrowserOpener opener) { opener_ = std::move(opener); }
    // True while the banner is asked for.
    bool isBannerWanted() const { return bannerWanted_; }
    // The card on screen (video or interstitial), or none.
    DemoAdCard* card() const;

    // True for an address the desktop may open: https, no spaces or control characters.
    static bool isSafeAddress(const std::string& address);
    // Starts xdg-open with the address as its one argument; false after a log line when it cannot.
    static bool openWithXdgOpen(const std::string& address);
    // The locale's answer to "is the language simplified Chinese".
    static bool isChineseSimplifiedLocale();
    // The same test on one locale name ("zh_CN.UTF-8", "zh_Hans_CN", "en_GB").
    static bool isChineseSimplifiedName(const std::string& locale);

  private:
    void showBanner();
    void hideBanner();
    void keepBannerOnScreen();
    void showInterstitial();
    void playRewardedVideo();
    void openAddress(const char* what, const std::string& address);

    Options options_;
    BrowserOpener opener_;
    bool bannerWanted_ = false;
    engine::Weak<DemoAdCard> card_;
};
