/*
 * Passes scene requests on to two functions kept in one store for the whole process, so the
 * callers need not know who carries them out.
 */
#include "ui/SceneSwitch.h"

#include <utility>

#include "engine/Log.h"

namespace {
SceneSwitch::Handlers& installed() {
    // Created on first use, so handlers can be installed at any point of start-up.
    static SceneSwitch::Handlers handlers;
    return handlers;
}
}  // namespace

void SceneSwitch::setHandlers(Handlers handlers) {
    installed() = std::move(handlers);
}

void SceneSwitch::showMap(int level, bool justCompleted) {
    // Copied first: the handler replaces the scene and may install new handlers while it runs.
    auto handler = installed().showMap;
    if (!handler) {
        engine::log("SceneSwitch: no scene switcher installed, level list for level %d not shown", level);
        return;
    }
    handler(level, justCompleted);
}

void SceneSwitch::showGameBoard(int level) {
    // Copied before the call for the same reason as in showMap().
    auto handler = installed().showGameBoard;
    if (!handler) {
        engine::log("SceneSwitch: no scene switcher installed, level %d not started", level);
        return;
    }
    handler(level);
}
