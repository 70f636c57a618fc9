#pragma once

#include <functional>

// The scene changes the dialogs around a level ask for. WIRING POINT: the scene switcher
// (`SceneManager`) installs its two operations here once at start-up, in one line:
//     SceneSwitch::setHandlers({&SceneManager::showMap, &SceneManager::showGameBoard});
// Until it does, a request is logged and nothing else happens.
class SceneSwitch {
  public:
    struct Handlers {
        // Opens the level list (the level just played; true when it was completed for the first time).
        std::function<void(int level, bool justCompleted)> showMap;
        // Replaces the scene with the play field and starts the level.
        std::function<void(int level)> showGameBoard;
    };

    // Installs the scene switcher's operations (empty handlers uninstall them).
    static void setHandlers(Handlers handlers);
    // Opens the level list through the installed switcher.
    static void showMap(int level, bool justCompleted);
    // Starts a level in a new play field through the installed switcher.
    static void showGameBoard(int level);
};
