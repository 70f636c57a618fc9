#include "shell/host/HostSetup.h"

#include <mutex>

#include "engine/Log.h"
#include "shell/HostBridge.h"
#include "shell/host/DesktopHost.h"
#include "shell/host/NoHost.h"

namespace {
std::mutex javaHostMutex;
std::shared_ptr<HostBridge>& javaHostSlot() {
    static std::shared_ptr<HostBridge> host;
    return host;
}
}  // namespace

void HostSetup::takeOptions(std::vector<std::string>& extra) {
    for (size_t i = 0; i < extra.size();) {
        const std::string& option = extra[i];
        if (option == "--demo-ads") {
            demoAds_ = true;
            extra.erase(extra.begin() + static_cast<long>(i));
            continue;
        }
        std::string value;
        size_t used = 1;
        if (option.rfind("--host=", 0) == 0) {
            value = option.substr(7);
        } else if (option == "--host") {
            if (i + 1 < extra.size()) {
                value = extra[i + 1];
                used = 2;
            }
        } else {
            ++i;
            continue;
        }
        if (value == "desktop") {
            choice_ = Choice::Desktop;
        } else if (value == "none") {
            choice_ = Choice::None;
        } else {
            engine::log("glint: --host wants \"desktop\" or \"none\", not \"%s\"; keeping the %s host",
                        value.c_str(), choice_ == Choice::None ? "none" : "desktop");
        }
        extra.erase(extra.begin() + static_cast<long>(i), extra.begin() + static_cast<long>(i + used));
    }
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
    return javaHostSlot();
}
