/*
 * Each getter asks the settings store anew under its own key and passes the header's default as
 * the fallback, so no value is cached here between calls.
 */
#include "shell/host/HostConfig.h"

#include "engine/Settings.h"

std::string HostConfig::chartBoostAppId() {
    return engine::Settings::shared().getString(kKeyChartBoostAppId, kPlaceholderAppId);
}

std::string HostConfig::chartBoostSignature() {
    return engine::Settings::shared().getString(kKeyChartBoostSignature, kPlaceholderSignature);
}

std::string HostConfig::moreGamesAddress() {
    return engine::Settings::shared().getString(kKeyMoreGamesAddress, kDefaultMoreGamesAddress);
}

std::string HostConfig::rateAddress() {
    return engine::Settings::shared().getString(kKeyRateAddress, kDefaultRateAddress);
}
