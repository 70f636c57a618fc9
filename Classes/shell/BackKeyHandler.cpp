#include "shell/BackKeyHandler.h"

#include "Common/FrameNames.h"
#include "board/PopStagePanel.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "select/MenuButton.h"
#include "shell/SceneManager.h"
#include "ui/DialogBase.h"

namespace {
constexpr const char* kCloseFrame = FrameNames::kBtnClose;

bool isTappable(const engine::MenuItem* item) {
    return item && item->isVisible() && item->isEnabled();
}

// The open dialog drawn on top of the main layer: the last shown one in drawing order.
DialogBase* topmostDialog(engine::Node* mainLayer) {
    const auto& children = mainLayer->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* dialog = dynamic_cast<DialogBase*>(it->get());
        if (dialog && dialog->isRunning() && dialog->isVisible() && dialog->hasTouchListener()) return dialog;
    }
    return nullptr;
}

// The first tappable close button in a subtree, topmost first: a picture button showing the close
// picture, on a visible branch.
engine::MenuItem* findCloseButton(engine::Node* node, const engine::SpriteFrame* frame) {
    if (!node || !node->isVisible()) return nullptr;
    if (auto* button = dynamic_cast<MenuButton*>(node)) {
        auto* picture = dynamic_cast<engine::Sprite*>(button->getNormalImage());
        return isTappable(button) && picture && picture->spriteFrame() == frame ? button : nullptr;
    }
    const auto& children = node->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (engine::MenuItem* found = findCloseButton(it->get(), frame)) return found;
    }
    return nullptr;
}

const engine::SpriteFrame* closeFrame() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    return frames.hasFrame(kCloseFrame) ? frames.frame(kCloseFrame).get() : nullptr;
}

bool press(engine::MenuItem* item) {
    if (!item) return false;
    engine::Ref<engine::MenuItem> hold(item);
    item->activate();
    return true;
}
}  // namespace

bool BackKeyHandler::onBackKey() {
    engine::Director& director = engine::Director::shared();
    if (director.isInTransition()) return false;
    engine::Scene* scene = director.runningScene();
    engine::Node* mainLayer = scene ? scene->childByTag(SceneManager::kTagMainLayer) : nullptr;
    if (!mainLayer) return false;
    const engine::SpriteFrame* close = closeFrame();

    // Something the host put over the whole screen (a full-screen ad card) closes first.
    const auto& overlays = scene->children();
    for (auto it = overlays.rbegin(); it != overlays.rend() && it->get() != mainLayer; ++it) {
        if (close && press(findCloseButton(it->get(), close))) return true;
    }

    if (DialogBase* dialog = topmostDialog(mainLayer)) {
        // A dialog without a close button (a banner that goes by itself) keeps the key.
        return close && press(findCloseButton(dialog->getMenu(), close));
    }

    if (dynamic_cast<PopStagePanel*>(mainLayer)) {
        engine::Node* menu = mainLayer->childByTag(PopStagePanel::kTagOptionsMenu);
        auto* options = menu ? menu->childByTag<engine::MenuItem>(PopStagePanel::kTagOptionsButton) : nullptr;
        if (!menu || !menu->isVisible() || !isTappable(options)) return false;
        return press(options);
    }
    return false;
}
