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
}  // namespace

void SceneManager::showMap(int level, bool justCompleted) {
    engine::Director::shared().replaceScene(LevelListPanel::scene(level, justCompleted), kFadeTime);
}

void SceneManager::showGameBoard(int level) {
    engine::Ref<engine::Scene> scene = PopStagePanel::scene();
    engine::Director::shared().replaceScene(scene, kFadeTime);
    if (PopStagePanel* field = playFieldOf(scene.get())) {
        field->startGame(level);
    } else {
        engine::log("SCENES: the play scene holds no play field; level %d not started", level);
    }
}

void SceneManager::runGameBoard(int level) {
    engine::Ref<engine::Scene> scene = PopStagePanel::scene();
    engine::Director::shared().runWithScene(scene);
    if (PopStagePanel* field = playFieldOf(scene.get())) field->startGame(level);
}

void SceneManager::installSceneSwitch() {
    SceneSwitch::setHandlers({&SceneManager::showMap, &SceneManager::showGameBoard});
}
