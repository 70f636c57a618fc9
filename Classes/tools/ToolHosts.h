#pragma once

#include <memory>
#include <string>

class HostBridge;

// The hosts a headless tool can run the play field with.
enum class ToolHost {
    None,   // no host at all: no ads, no rewarded video
    Video,  // the desktop host: a rewarded video is always ready
};

// Reads "none" or "video"; false for anything else.
bool parseToolHost(const std::string& text, ToolHost& host);
// A host of that kind for the bridge; none for ToolHost::None.
std::shared_ptr<HostBridge> makeToolHost(ToolHost host);
