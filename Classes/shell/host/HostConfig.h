#pragma once

#include <string>

// The publisher's configuration handed to the host: the second ad network's application
// identifier and signature, and the store addresses for more games and for rating. They belong to
// the publisher's accounts, so they are read from the settings store, where the release build's
// installer (or the publisher) puts them; the defaults are placeholders, not working accounts.
class HostConfig {
  public:
    static constexpr const char* kKeyChartBoostAppId = "glint_host_chartboost_app_id";
    static constexpr const char* kKeyChartBoostSignature = "glint_host_chartboost_app_signature";
    static constexpr const char* kKeyMoreGamesAddress = "glint_host_more_games_address";
    static constexpr const char* kKeyRateAddress = "glint_host_rate_address";

    // Placeholders: 24 and 40 hexadecimal zeros, recognisably no account.
    static constexpr const char* kPlaceholderAppId = "000000000000000000000000";
    static constexpr const char* kPlaceholderSignature = "0000000000000000000000000000000000000000";
    static constexpr const char* kDefaultMoreGamesAddress =
        "https://play.google.com/store/apps/dev?id=Quillbyte+Games";
    static constexpr const char* kDefaultRateAddress =
        "https://play.google.com/store/apps/details?id=com.quillbyte.GlintCascade";

    // The second network's application identifier (24 hexadecimal digits when configured).
    static std::string chartBoostAppId();
    // The second network's application signature (40 hexadecimal digits); never log it.
    static std::string chartBoostSignature();
    // The publisher's developer page in the store, the same for every language.
    static std::string moreGamesAddress();
    // The store's rating page of the game (used by hosts that open it themselves, like the desktop).
    static std::string rateAddress();
};
