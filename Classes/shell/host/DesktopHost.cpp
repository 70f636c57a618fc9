/*
 * Answers host calls by method name: callVoid() and callInt() pick the banner, card, address or
 * language helper that does the work. Ads become log lines and nodes on the running scene, and a
 * video's outcome goes back to the game through HostCallbacks, not as a return value. The last
 * card is remembered weakly in card_, and card() decides whether it still counts as on screen,
 * which keeps two cards from overlapping. Store addresses pass through openAddress(), which checks
 * them before opener_ receives them.
 */
#include "shell/host/DesktopHost.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/WebPage.h"
#include "shell/host/DemoAdBanner.h"
#include "shell/host/DemoAdCard.h"
#include "shell/host/HostCallbacks.h"
#include "shell/host/HostConfig.h"

// POSIX leaves the declaration of this variable to the program. It passes this process's
// environment on to the spawned one.
extern char** environ;

namespace {

// The host class's static methods with their type signatures, exactly as the phone's host has them.
struct HostMethod {
    const char* name;
    const char* signature;
};
// Keep this table in step with callVoid() and callInt(): a name missing here is denied by
// hasMethod(), while a name found only here does nothing or answers 0. In the signatures
// "(Ljava/lang/String;I)V" means a string and an int, returning nothing.
constexpr HostMethod kMethods[] = {
    {"JNI_setChartBoostInfo", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"JNI_setAdMobInfo", "(Ljava/lang/String;Ljava/lang/String;I)V"},
    {"JNI_showBanner", "()V"},
    {"JNI_hideBanner", "()V"},
    {"JNI_cacheFullScreenAd", "(I)V"},
    {"JNI_showFullScreenAd", "()V"},
    {"JNI_isRewardedVideoReady", "()I"},
    {"JNI_showRewardedVideo", "()V"},
    {"JNI_ShowMoreGame", "(Ljava/lang/String;I)V"},
    {"JNI_OpenVoteUs", "()V"},
    {"JNI_IsChineseSimplified", "()I"},
    {"JNI_getRewardedVideoMoves", "()I"},
};

// The banner task is scheduled with a null target, so starting, stopping and the destructor must
// all use this same key to mean the same task.
constexpr const char* kBannerKey = "desktop-host-banner";
constexpr size_t kMaxAddressLength = 2048;

std::string textArgument(const std::vector<HostBridge::Argument>& arguments, size_t i) {
    // A missing argument or one of another type reads as empty text, so callVoid() need not check
    // the argument list itself.
    if (i < arguments.size()) {
        if (const auto* text = std::get_if<std::string>(&arguments[i])) return *text;
    }
    return {};
}

int intArgument(const std::vector<HostBridge::Argument>& arguments, size_t i) {
    if (i < arguments.size()) {
        if (const auto* value = std::get_if<int>(&arguments[i])) return *value;
    }
    return 0;
}

}  // namespace

DesktopHost::DesktopHost(Options options) : options_(options), opener_(&DesktopHost::openWithXdgOpen) {
    // In a browser there is no program to start: the page opens the address in a new tab.
    if (engine::WebPage::isBrowser()) opener_ = &engine::WebPage::openAddress;
}

DesktopHost::~DesktopHost() {
    // The banner task captures this host, so it must not stay scheduled after the host is
    // destroyed.
    engine::Director::shared().scheduler().unschedule(nullptr, kBannerKey);
}

bool DesktopHost::hasMethod(const std::string& name, const std::string& signature) {
    for (const HostMethod& method : kMethods) {
        // Both parts must match: "JNI_showBanner" with "()I" is refused although the name exists.
        if (name == method.name && signature == method.signature) return true;
    }
    return false;
}

void DesktopHost::callVoid(const std::string& name, const std::string&,
                           const std::vector<Argument>& arguments) {
    if (name == "JNI_setChartBoostInfo") {
        // The signature is a secret of the publisher's account: only its length is told.
        engine::log("DESKTOP HOST: second ad network set up with app id \"%s\" (signature of %zu characters)",
                    textArgument(arguments, 0).c_str(), textArgument(arguments, 1).size());
    } else if (name == "JNI_setAdMobInfo") {
        engine::log("DESKTOP HOST: ad units set up: banner \"%s\", interstitial \"%s\", option %d",
                    textArgument(arguments, 0).c_str(), textArgument(arguments, 1).c_str(),
                    intArgument(arguments, 2));
    } else if (name == "JNI_showBanner") {
        showBanner();
    } else if (name == "JNI_hideBanner") {
        hideBanner();
    } else if (name == "JNI_cacheFullScreenAd") {
        engine::log("DESKTOP HOST: prepare full-screen ad of type %d", intArgument(arguments, 0));
    } else if (name == "JNI_showFullScreenAd") {
        showInterstitial();
    } else if (name == "JNI_showRewardedVideo") {
        playRewardedVideo();
    } else if (name == "JNI_ShowMoreGame") {
        openAddress("more games", textArgument(arguments, 0));
    } else if (name == "JNI_OpenVoteUs") {
        openAddress("rating page", HostConfig::rateAddress());
    }
}

int DesktopHost::callInt(const std::string& name, const std::string&) {
    if (name == "JNI_isRewardedVideoReady") return 1;
    if (name == "JNI_IsChineseSimplified") return isChineseSimplifiedLocale() ? 1 : 0;
    // The same constant is sent as text when a video completes, so the number told beforehand and
    // the number granted agree.
    if (name == "JNI_getRewardedVideoMoves") return kGrantedMoves;
    return 0;
}

DemoAdCard* DesktopHost::card() const {
    DemoAdCard* card = card_.get();
    // A finished card can outlive its removal until the end of the frame, so a live pointer alone
    // does not mean it is on screen.
    return card && card->isRunning() ? card : nullptr;
}

// --- banner -----------------------------------------------------------------------------------

void DesktopHost::showBanner() {
    engine::log("DESKTOP HOST: show banner");
    // Recorded even when demo ads are off, so isBannerWanted() reflects the request and not what
    // is drawn.
    bannerWanted_ = true;
    if (!options_.demoAds) return;
    keepBannerOnScreen();
    // Screens change under the banner: every frame it is put on the running scene if missing.
    engine::Scheduler& scheduler = engine::Director::shared().scheduler();
    // A repeated request finds the task already scheduled and does not add a second one.
    if (!scheduler.isScheduled(nullptr, kBannerKey))
        scheduler.scheduleEveryFrame(nullptr, kBannerKey, [this](float) { keepBannerOnScreen(); });
}

void DesktopHost::hideBanner() {
    engine::log("DESKTOP HOST: hide banner");
    bannerWanted_ = false;
    // The task goes first, since otherwise the next frame would put the banner back.
    engine::Director::shared().scheduler().unschedule(nullptr, kBannerKey);
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (engine::Node* banner = scene ? scene->childByTag(DemoAdBanner::kTagBanner) : nullptr)
        banner->removeFromParent();  // hiding a banner that is not shown is no fault
}

void DesktopHost::keepBannerOnScreen() {
    engine::Scene* scene = engine::Director::shared().runningScene();
    // Runs every frame, so the tag lookup prevents duplicates. After a scene change the new scene
    // has no child with this tag and gets a fresh banner.
    if (!scene || scene->childByTag(DemoAdBanner::kTagBanner)) return;
    scene->addChild(DemoAdBanner::create(), DemoAdBanner::kZBanner, DemoAdBanner::kTagBanner);
}

// --- full-screen ads ----------------------------------------------------------------------------

void DesktopHost::showInterstitial() {
    engine::log("DESKTOP HOST: show full-screen ad");
    if (!options_.demoAds) return;
    // An interstitial gives way to a card of either kind, whereas a rewarded video closes an
    // interstitial and takes its place.
    if (card()) {
        engine::log("DESKTOP HOST: an ad card is already on screen; this one is left out");
        return;
    }
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (!scene) return;
    auto card = DemoAdCard::create(DemoAdCard::Kind::Interstitial, kInterstitialSeconds, 0, [](bool watched) {
        engine::log("DESKTOP HOST: full-screen ad %s", watched ? "ended" : "skipped");
    });
    card->showOn(scene);
    // A weak reference: the scene holds the card as its child, and this does not prolong its life.
    card_ = card;
}

void DesktopHost::playRewardedVideo() {
    engine::log("DESKTOP HOST: play rewarded video");
    // The demo ads option is not consulted here, so the video card plays even when banners and
    // interstitials are only logged.
    if (DemoAdCard* shown = card()) {
        if (shown->kind() == DemoAdCard::Kind::RewardedVideo) {
            engine::log("DESKTOP HOST: a rewarded video is already playing; asked again, ignored");
            return;
        }
        shown->onClose();  // the video replaces an interstitial still on screen
    }
    // The video has loaded: this also clears a completion left over from an earlier video.
    HostCallbacks::post(HostReport::VideoReady, "");
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (!scene) {
        engine::log("DESKTOP HOST: no screen to play the rewarded video on; reported closed");
        // The ready report is already posted, so the exchange is ended with a closed report.
        // Without a complete report no moves are announced.
        HostCallbacks::post(HostReport::VideoClosed, "");
        return;
    }
    // The callback captures nothing, so it does not depend on this host still existing when the
    // card ends.
    auto card =
        DemoAdCard::create(DemoAdCard::Kind::RewardedVideo, kVideoSeconds, kGrantedMoves, [](bool watched) {
            engine::log("DESKTOP HOST: rewarded video %s", watched ? "watched to the end" : "closed early");
            // Complete has to be posted before closed, because the game handles reports in the
            // order they were posted.
            if (watched) HostCallbacks::post(HostReport::VideoComplete, std::to_string(kGrantedMoves));
            HostCallbacks::post(HostReport::VideoClosed, "");
        });
    card->showOn(scene);
    card_ = card;
}

// --- store pages ----------------------------------------------------------------------------------

void DesktopHost::openAddress(const char* what, const std::string& address) {
    // The check comes before the headless test and before opener_, so a replaced opener also
    // receives only addresses that passed it.
    if (!isSafeAddress(address)) {
        engine::log("DESKTOP HOST: %s address \"%s\" is not a plain https address; not opened", what,
                    address.c_str());
        return;
    }
    if (!options_.openBrowser) {
        engine::log("DESKTOP HOST: %s: %s (not opened in a run without a window)", what, address.c_str());
        return;
    }
    engine::log("DESKTOP HOST: opening %s: %s", what, address.c_str());
    if (opener_) opener_(address);
}

bool DesktopHost::isSafeAddress(const std::string& address) {
    static constexpr const char kScheme[] = "https://";
    const size_t schemeLength = sizeof(kScheme) - 1;
    // The scheme is 8 characters, so accepted lengths run from 9 to 2048. The lower bound also
    // guarantees that the character after the scheme exists when it is read below.
    if (address.size() <= schemeLength || address.size() > kMaxAddressLength) return false;
    if (address.compare(0, schemeLength, kScheme) != 0) return false;
    // The bytes are read as unsigned so that UTF-8 bytes pass: as a signed char 0xC3 would be -61
    // and fall under the 0x20 limit.
    for (unsigned char c : address) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    // A host name must follow the scheme.
    const char first = address[schemeLength];
    return first != '/' && first != '?' && first != '#' && first != '@' && first != ':';
}

bool DesktopHost::openWithXdgOpen(const std::string& address) {
    // Checked here again because this function is public and can be called without going through
    // openAddress().
    if (!isSafeAddress(address)) return false;
#ifdef __EMSCRIPTEN__
    return false;  // a browser starts no programs (there the page opens addresses)
#else
    // No shell: the program and its one argument go straight to the new process.
    char program[] = "xdg-open";
    // The argument list takes pointers to writable characters, so the constant address is copied.
    // The copy has to live until the spawn call returns.
    std::string argument = address;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    // The error number comes back as the return value, not through errno. Zero means that the
    // process was started, not that a page was opened.
    const int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (error != 0) {
        engine::log("DESKTOP HOST: cannot start xdg-open (%s); address not opened", std::strerror(error));
        return false;
    }
    // Collect the finished child without holding up the game.
    std::thread([pid] {
        int status = 0;
        // Waiting is repeated only when a signal interrupts it; other errors end the loop. An
        // uncollected child would stay behind as a zombie process.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
#endif
}

// --- language -------------------------------------------------------------------------------------

bool DesktopHost::isChineseSimplifiedLocale() {
    // The first variable that is set decides, in the C library's order of precedence.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. With LC_ALL empty and LANG "zh_CN.UTF-8" the answer
        // is yes; with LC_ALL "en_GB" it is no, whatever LANG says.
        if (value && *value) return isChineseSimplifiedName(value);
    }
    return false;
}

bool DesktopHost::isChineseSimplifiedName(const std::string& locale) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test: "zh_CN.UTF-8" passes, "zh_TW" does not.
    return locale.rfind("zh_CN", 0) == 0 || locale.rfind("zh_Hans", 0) == 0;
}
