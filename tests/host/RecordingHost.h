#pragma once

#include <string>
#include <vector>

#include "shell/HostBridge.h"

// A host that records every call it gets, with its arguments, and answers whether a rewarded video
// is ready. Header only: the fixtures of other test folders include it by its relative path.
class RecordingHost : public HostBridge {
  public:
    bool hasMethod(const std::string&, const std::string&) override { return present; }
    void callVoid(const std::string& name, const std::string&, const std::vector<Argument>& args) override {
        calls.push_back(name);
        arguments.push_back(args);
    }
    int callInt(const std::string& name, const std::string&) override {
        calls.push_back(name);
        arguments.push_back({});
        return name == "JNI_isRewardedVideoReady" && videoReady ? 1 : 0;
    }
    // How many times the method was called.
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& call : calls) n += call == name ? 1 : 0;
        return n;
    }

    bool present = true;  // whether the host has the methods the game looks for
    bool videoReady = false;
    std::vector<std::string> calls;
    std::vector<std::vector<Argument>> arguments;
};
