#include "tools/ToolHosts.h"

#include <vector>

#include "shell/HostBridge.h"

namespace {

// A stand-in for the desktop host as far as the play field can tell: every method is present, the
// rewarded video is always ready, ads and store pages do nothing. Headless tools never press the
// offer banner's buttons, so the video itself is never played.
class VideoReadyHost : public HostBridge {
  public:
    bool hasMethod(const std::string&, const std::string&) override { return true; }
    void callVoid(const std::string&, const std::string&, const std::vector<Argument>&) override {}
    int callInt(const std::string& name, const std::string&) override {
        return name == "JNI_isRewardedVideoReady" ? 1 : 0;
    }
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
