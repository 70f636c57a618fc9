#pragma once

#include "shell/HostBridge.h"

// A host without the host class, as on a phone whose host application lacks it: every lookup
// fails, so every call is skipped and every query answers false.
class NoHost : public HostBridge {
  public:
    bool hasMethod(const std::string&, const std::string&) override { return false; }
    void callVoid(const std::string&, const std::string&, const std::vector<Argument>&) override {}
    int callInt(const std::string&, const std::string&) override { return 0; }
};
