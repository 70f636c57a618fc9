/*
 * Switches between the level list and the play field through the shared director, and remembers in
 * one static record whether a level line is being played. The two line entry points set that
 * record, the two level entry points clear it, and showMap uses it up to choose between the
 * caller's callback and the level list. A play scene is handed to the director first; the level or
 * line is then started on the field found by tag.
 */
#include "shell/SceneManager.h"

#include "board/PopStagePanel.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "select/LevelListPanel.h"
#include "ui/SceneSwitch.h"

namespace {
// The play field of a new play scene, found the way the host callbacks find it: by tag.
PopStagePanel* playFieldOf(engine::Scene* scene) {
    return scene ? scene->childByTag<PopStagePanel>(SceneManager::kTagMainLayer) : nullptr;
}

// While a level line (not a built-in level) is played: where leaving it goes.
struct LinePlay {
    bool active = false;
    std::function<void()> back;
};
LinePlay& linePlay() {
    static LinePlay play;
    return play;
}

void startLine(engine::Scene* scene, const std::string& line) {
    if (PopStagePanel* field = playFieldOf(scene)) {
        field->setKeepsResults(false);
        field->startGameWithLine(line);
    } else {
        engine::log("SCENES: the play scene holds no play field; the level line was not started");
    }
}
}  // namespace

void SceneManager::showMap(int level, bool justCompleted) {
    LinePlay& play = linePlay();
    if (play.active) {
        // A designer's line: nothing was opened in the level list, and its caller may want it back.
        const std::function<void()> back = std::move(play.back);
        // Cleared before the callback runs, so that a callback which starts another line keeps the
        // state it sets; clearing afterwards would wipe it.
        play = LinePlay{};
        if (back) {
            back();
            return;
        }
        // Reached when no callback was given: the list opens with nothing to reveal, even if the
        // caller passed true.
        justCompleted = false;
    }
    engine::Director::shared().replaceScene(LevelListPanel::scene(level, justCompleted), kFadeTime);
}

void SceneManager::showGameBoardWithLine(const std::string& line, std::function<void()> back) {
    linePlay() = LinePlay{true, std::move(back)};
    engine::Ref<engine::Scene> scene = PopStagePanel::scene();
    engine::Director::shared().replaceScene(scene, kFadeTime);
    startLine(scene.get(), line);
}

void SceneManager::runGameBoardWithLine(const std::string& line) {
    linePlay() = LinePlay{true, {}};
    engine::Ref<engine::Scene> scene = PopStagePanel::scene();
    engine::Director::shared().runWithScene(scene);
    startLine(scene.get(), line);
}

void SceneManager::showGameBoard(int level) {
    // Forgets an earlier line, so that leaving this level leads to the level list and not to an
    // old callback.
    linePlay() = LinePlay{};
    engine::Ref<engine::Scene> scene = PopStagePanel::scene();
    engine::Director::shared().replaceScene(scene, kFadeTime);
    if (PopStagePanel* field = playFieldOf(scene.get())) {
        field->startGame(level);
    } else {
        engine::log("SCENES: the play scene holds no play field; level %d not started", level);
    }
}

void SceneManager::runGameBoard(int level) {
    linePlay() = LinePlay{};
    engine::Ref<engine::Scene> scene = PopStagePanel::scene();
    engine::Director::shared().runWithScene(scene);
    if (PopStagePanel* field = playFieldOf(scene.get())) field->startGame(level);
}

void SceneManager::installSceneSwitch() {
    SceneSwitch::setHandlers({&SceneManager::showMap, &SceneManager::showGameBoard});
}
