/*
 * Turns ad requests into host calls, each naming a JNI method and its signature, and acts on the
 * host's rewarded-video reports. The reports share one process-wide flag: a load report clears it,
 * a completed watch sets it and grants the moves, and closing reads it to choose between the
 * extra-move sound and the failed-level view. The order therefore matters: completion has to
 * arrive before closing for the watch to count.
 */
#include "shell/AdManagerAndroid.h"

#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "board/PopStagePanel.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "shell/HostBridge.h"

void AdManagerAndroid::setChartBoostInfo(const std::string& appId, const std::string& appSignature) {
    HostBridge::send("JNI_setChartBoostInfo", "(Ljava/lang/String;Ljava/lang/String;)V",
                     {appId, appSignature});
}

// The signature lists the argument types in the order of the values sent, here two strings and an
// int, so the two must change together.
void AdManagerAndroid::setAdMobInfo(const std::string& bannerUnit, const std::string& fullUnit, int option) {
    HostBridge::send("JNI_setAdMobInfo", "(Ljava/lang/String;Ljava/lang/String;I)V",
                     {bannerUnit, fullUnit, option});
}

void AdManagerAndroid::showBannerAd() {
    HostBridge::send("JNI_showBanner", "()V");
}

void AdManagerAndroid::hideBannerAd() {
    HostBridge::send("JNI_hideBanner", "()V");
}

void AdManagerAndroid::cacheFullScreenAd(int adType) {
    HostBridge::send("JNI_cacheFullScreenAd", "(I)V", {adType});
}

void AdManagerAndroid::showFullScreenAd() {
    HostBridge::send("JNI_showFullScreenAd", "()V");
}

bool AdManagerAndroid::isRewardedVideoReady() {
    return HostBridge::ask("JNI_isRewardedVideoReady", "()I") != 0;
}

// Zero and negative answers both become 0, so callers never see a negative count.
int AdManagerAndroid::rewardedVideoMoves() {
    const int moves = HostBridge::ask("JNI_getRewardedVideoMoves", "()I");
    return moves > 0 ? moves : 0;
}

void AdManagerAndroid::showRewardedVideo() {
    HostBridge::send("JNI_showRewardedVideo", "()V");
}

// ---------------------------------------------------------------------------------------------
// Reports from the host

namespace {
bool rewardVideoCompleted = false;

// Most moves one video may grant. A host sending a huge count would otherwise overflow the move
// counter; no real offer comes near it.
constexpr int kMaxGrantedMoves = 9999;

void logJniCall(const char* what) {
    engine::log("==========JNI CALL===========");
    engine::log("%s", what);
    engine::log("==========JNI CALL===========");
}
}  // namespace

bool AdManagerAndroid::isRewardVideoCompleted() {
    return rewardVideoCompleted;
}

void AdManagerAndroid::setRewardVideoCompleted(bool completed) {
    rewardVideoCompleted = completed;
}

// The cast gives null when the child under that tag is of another type, so handlers can run on any
// screen.
PopStagePanel* AdManagerAndroid::findPlayField() {
    engine::Scene* scene = engine::Director::shared().runningScene();
    if (!scene) return nullptr;
    return dynamic_cast<PopStagePanel*>(scene->childByTag(PopStagePanel::kTagScenePanel));
}

void AdManagerAndroid::SendInformation(const std::string& text) {
    engine::log("CALL FROM JAVA.......GOOOOOOOOOOOOOOOOOOOOOOOOD, %s", text.c_str());
}

void AdManagerAndroid::RewardVideoLoadReady(const std::string&) {
    logJniCall("ON REWARDED VIDEO LOADED...");
    rewardVideoCompleted = false;
}

void AdManagerAndroid::RewardVideoWatchComplete(const std::string& text) {
    logJniCall("ON REWARDED VIDEO COMPLETE...");
    // Set before the play field is looked up, so the watch is recorded even when no panel can take
    // the moves.
    rewardVideoCompleted = true;
    int moves = Utils::readInt(text);
    // A report of 12000, for example, is logged and grants 9999.
    if (moves > kMaxGrantedMoves) {
        engine::log("REWARDED VIDEO GRANTS %d MOVES, MORE THAN %d; GRANTING %d", moves, kMaxGrantedMoves,
                    kMaxGrantedMoves);
        moves = kMaxGrantedMoves;
    }
    if (PopStagePanel* panel = findPlayField()) panel->addMoves(moves);
}

void AdManagerAndroid::RewardVideoClosed(const std::string&) {
    logJniCall("ON REWARDED VIDEO CLOSED...");
    PopStagePanel* panel = findPlayField();
    if (!panel) return;
    // Still false here means the video was closed without a completion report.
    if (!rewardVideoCompleted) {
        panel->showLevelFailed();
    } else {
        SoundUtils::playExtraMove();
        // Cleared once used, so the next closing needs a completion of its own.
        rewardVideoCompleted = false;
    }
}
