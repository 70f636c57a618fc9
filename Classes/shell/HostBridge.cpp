#include "shell/HostBridge.h"

namespace {
std::shared_ptr<HostBridge>& hostSlot() {
    static std::shared_ptr<HostBridge> host;
    return host;
}
}  // namespace

void HostBridge::install(std::shared_ptr<HostBridge> host) {
    hostSlot() = std::move(host);
}

HostBridge* HostBridge::installed() {
    return hostSlot().get();
}

void HostBridge::send(const std::string& name, const std::string& signature,
                      const std::vector<Argument>& arguments) {
    // Keep the host alive for the length of the call even if the call reinstalls another one.
    std::shared_ptr<HostBridge> host = hostSlot();
    if (!host || !host->hasMethod(name, signature)) return;
    host->callVoid(name, signature, arguments);
}

int HostBridge::ask(const std::string& name, const std::string& signature) {
    std::shared_ptr<HostBridge> host = hostSlot();
    if (!host || !host->hasMethod(name, signature)) return 0;
    return host->callInt(name, signature);
}
