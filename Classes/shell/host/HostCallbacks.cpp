#include "shell/host/HostCallbacks.h"

#include <utility>

#include "engine/MainThreadQueue.h"
#include "shell/AdManagerAndroid.h"

void HostCallbacks::post(HostReport report, std::string text) {
    engine::MainThreadQueue::shared().post([report, text = std::move(text)] { handle(report, text); });
}

void HostCallbacks::handle(HostReport report, const std::string& text) {
    switch (report) {
        case HostReport::Info:
            AdManagerAndroid::SendInformation(text);
            return;
        case HostReport::VideoReady:
            AdManagerAndroid::RewardVideoLoadReady(text);
            return;
        case HostReport::VideoComplete:
            AdManagerAndroid::RewardVideoWatchComplete(text);
            return;
        case HostReport::VideoClosed:
            AdManagerAndroid::RewardVideoClosed(text);
            return;
    }
}

const char* HostCallbacks::name(HostReport report) {
    switch (report) {
        case HostReport::Info:
            return "SendInfo";
        case HostReport::VideoReady:
            return "onRewardVideoReady";
        case HostReport::VideoComplete:
            return "onRewardVideoComplete";
        case HostReport::VideoClosed:
            return "onRewardVideoClosed";
    }
    return "?";
}
