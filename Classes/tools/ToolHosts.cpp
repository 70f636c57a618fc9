#include "tools/ToolHosts.h"

#include "shell/HostBridge.h"
#include "shell/host/DesktopHost.h"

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
    if (host != ToolHost::Video) return nullptr;
    // The desktop host as a headless run has it: no pictures of ads, no browser, and its rewarded
    // video always ready (watching it takes its countdown of game time, then grants the moves).
    DesktopHost::Options options;
    options.demoAds = false;
    options.openBrowser = false;
    return std::make_shared<DesktopHost>(options);
}
