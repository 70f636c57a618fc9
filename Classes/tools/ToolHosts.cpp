#include "tools/ToolHosts.h"

#include <vector>

#include "shell/AdManagerAndroid.h"
#include "shell/HostBridge.h"

namespace {

// Moves a watched video grants, as the desktop host reports them.
constexpr const char* kVideoMoves = "5";

// A stand-in for the desktop host as far as the play field can tell: every method is present, the
// rewarded video is always ready, ads and store pages do nothing, and a video asked for is
// reported watched at the next frame.
class VideoReadyHost : public HostBridge {
  public:
    bool hasMethod(const std::string&, const std::string&) override { return true; }
    void callVoid(const std::string& name, const std::string&, const std::vector<Argument>&) override {
        if (name == "JNI_showRewardedVideo") videoAsked = true;
    }
    int callInt(const std::string& name, const std::string&) override {
        return name == "JNI_isRewardedVideoReady" ? 1 : 0;
    }
    bool videoAsked = false;
};

}  // namespace

bool parseToolHost(const std::string& text, ToolHost& host) {
    if (text == "none") {
        host = ToolHost::None;
        return true;
    }
    if (text == "video") {
        host = ToolHost::Video;
        return true;
    }
    return false;
}

std::shared_ptr<HostBridge> makeToolHost(ToolHost host) {
    if (host == ToolHost::Video) return std::make_shared<VideoReadyHost>();
    return nullptr;
}

void deliverToolHostAnswers(HostBridge* host) {
    auto* video = dynamic_cast<VideoReadyHost*>(host);
    if (!video || !video->videoAsked) return;
    video->videoAsked = false;
    AdManagerAndroid::RewardVideoLoadReady("");
    AdManagerAndroid::RewardVideoWatchComplete(kVideoMoves);
    AdManagerAndroid::RewardVideoClosed("");
}
