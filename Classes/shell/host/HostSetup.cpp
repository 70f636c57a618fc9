/*
 * Turns the command line and a possibly registered Java host into the one host that HostBridge
 * uses. takeOptions() has to run before install(), which reads the choice and the demo flag it
 * leaves behind. The Java host lives in a slot shared by the whole process and guarded by a mutex,
 * separate from the options of each HostSetup.
 */
#include "shell/host/HostSetup.h"

#include <mutex>

#include "engine/Log.h"
#include "shell/ExtraOptions.h"
#include "shell/HostBridge.h"
#include "shell/host/DesktopHost.h"
#include "shell/host/NoHost.h"

namespace {
std::mutex javaHostMutex;
// Created on first use, so registration works even while other static objects are still being set
// up.
std::shared_ptr<HostBridge>& javaHostSlot() {
    static std::shared_ptr<HostBridge> host;
    return host;
}
}  // namespace

void HostSetup::takeOptions(std::vector<std::string>& extra) {
    ExtraOptions::takeValued(extra, {"--host"}, [this](const std::string&, const std::string& value) {
        if (value == "desktop") {
            choice_ = Choice::Desktop;
        } else if (value == "none") {
            choice_ = Choice::None;
        } else {
            engine::log("glint: --host wants \"desktop\" or \"none\", not \"%s\"; keeping the %s host",
                        value.c_str(), choice_ == Choice::None ? "none" : "desktop");
        }
    });
    // After the values: "--host --demo-ads" gives --host that value, as a reading in order would.
    if (std::erase(extra, std::string("--demo-ads")) > 0) demoAds_ = true;
}

std::shared_ptr<HostBridge> HostSetup::install(bool headless) const {
    std::shared_ptr<HostBridge> host = javaHost();
    if (!host) {
        if (choice_ == Choice::None) {
            host = std::make_shared<NoHost>();
        } else {
            DesktopHost::Options options;
            options.demoAds = demoAds_;
            options.openBrowser = !headless;
            host = std::make_shared<DesktopHost>(options);
        }
    }
    HostBridge::install(host);
    return host;
}

const char* HostSetup::usage() {
    return "  --host desktop|none  the desktop host (default: logged ads, a demo rewarded video) or none at "
           "all\n"
           "  --demo-ads          the desktop host draws placeholder banner and full-screen ads\n";
}

void HostSetup::setJavaHost(std::shared_ptr<HostBridge> host) {
    std::lock_guard<std::mutex> lock(javaHostMutex);
    javaHostSlot() = std::move(host);
}

std::shared_ptr<HostBridge> HostSetup::javaHost() {
    std::lock_guard<std::mutex> lock(javaHostMutex);
    // The returned copy shares ownership, so it stays valid if another host is registered
    // afterwards.
    return javaHostSlot();
}
