#pragma once

#include <string>

// Store pages and the language query, one host call each.
class AndroidUtils {
  public:
    // Opens the publisher's developer page in the store (the configured address, HostConfig).
    static void showMoreGame();
    // Opens the store's rating page of the game.
    static void showVoteUs();
    // The host's answer to "is the system language simplified Chinese"; false without a host.
    static bool isChineseSimplified();
};
