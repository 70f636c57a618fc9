#pragma once

#include <string>

// Store pages and the language query, one host call each.
class AndroidUtils {
public:
    // Address of the publisher's developer page in the store, used for every language.
    static constexpr const char* kMoreGamesAddress =
        "https://play.google.com/store/apps/dev?id=QuillbyteGames";

    // Opens the publisher's developer page in the store.
    static void showMoreGame();
    // Opens the store's rating page of the game.
    static void showVoteUs();
    // The host's answer to "is the system language simplified Chinese"; false without a host.
    static bool isChineseSimplified();
};
