/*
 * Creates an autoreleased scene that takes the director's visible size at construction, with its
 * anchor centred but ignored.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Ref<Scene> Scene::create() {
    Ref<Scene> scene(new Scene());
    scene->autorelease();
    return scene;
}

Scene::Scene() {
    setAnchorPoint({0.5f, 0.5f});
    setAnchorIgnored(true);
    setContentSize(Director::shared().visibleSize());
}

}  // namespace engine
