/*
 * Picks the headless or the window platform from the config, and hands out injected events, oldest
 * first, before asking the system for one.
 */
#include "engine/Platform.h"

#include "HeadlessPlatform.h"
#include "SdlWindowPlatform.h"

namespace engine {

std::unique_ptr<Platform> Platform::create(const Config& config) {
    if (config.headless) return HeadlessPlatform::create(config);
    return SdlWindowPlatform::create(config);
}

bool Platform::pollEvent(PlatformEvent& event) {
    if (!injected_.empty()) {
        event = injected_.front();
        injected_.pop_front();
        return true;
    }
    return pollSystemEvent(event);
}

}  // namespace engine
