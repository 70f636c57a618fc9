/*
 * Sets up the start of the editor: open() picks the level and returns a session, attachTo()
 * connects that session with the application's quit and back key handling, and run() shows its
 * scene. The session is shared state: the quit handler and the scene it may bring back work on the
 * same one.
 */
#include "editor/EditorLaunch.h"

#include "editor/EditorLayer.h"
#include "editor/EditorSession.h"
#include "editor/EditorStore.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "level/BuiltinLevels.h"
#include "shell/BackKeyHandler.h"

std::shared_ptr<EditorSession> EditorLaunch::open(std::optional<int> level,
                                                  const std::optional<std::string>& line) {
    auto session = std::make_shared<EditorSession>();
    EditedLevel edited = EditedLevel::blank(1);
    std::string error;
    // A given line wins over a level number, and a number below 1 leaves the empty level 1 in
    // place.
    if (line) {
        if (!EditedLevel::fromLine(*line, edited, error)) {
            engine::log("EDITOR: the level line does not read (%s); opening an empty level", error.c_str());
            edited = EditedLevel::blank(1);
        }
    } else if (level && *level >= 1 && *level <= BuiltinLevels::kLevelCount) {
        EditedLevel::fromLine(BuiltinLevels::lineFor(*level), edited, error);
    } else if (level && *level > BuiltinLevels::kLevelCount) {
        if (!EditorStore::load(engine::Settings::shared(), *level, edited))
            edited = EditedLevel::blank(*level);
    }
    session->model.open(edited);
    return session;
}

void EditorLaunch::run(const std::shared_ptr<EditorSession>& session) {
    engine::Director::shared().runWithScene(EditorLayer::scene(session));
}

void EditorLaunch::attachTo(engine::Application& app, const std::shared_ptr<EditorSession>& session) {
    // The reference means that app has to outlive any call of quit.
    session->quit = [&app] { app.quit(); };
    // The handler keeps no session alive; once it is gone, closing goes ahead.
    std::weak_ptr<EditorSession> weak = session;
    app.onQuitRequest = [weak] {
        std::shared_ptr<EditorSession> edit = weak.lock();
        // True lets the application close, false holds it back.
        if (!edit || !edit->model.hasUnsavedChanges()) return true;
        if (EditorLayer* editor = EditorLayer::running()) return editor->requestQuit();
        // Closed during play: back to the editor, which asks as soon as it is shown.
        edit->quitAsked = true;
        engine::Director::shared().replaceScene(EditorLayer::scene(edit));
        return false;
    };
    app.onBack = [] {
        if (EditorLayer* editor = EditorLayer::running()) {
            editor->onBackKey();
        } else {
            BackKeyHandler::onBackKey();
        }
    };
}
