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

// The dialog's close button: the picture button of its menu that shows the close picture.
engine::MenuItem* closeButtonOf(const DialogBase* dialog) {
    engine::Menu* menu = dialog->getMenu();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    if (!menu || !frames.hasFrame(kCloseFrame)) return nullptr;
    const engine::SpriteFrame* closeFrame = frames.frame(kCloseFrame).get();
    for (const auto& child : menu->children()) {
        auto* button = dynamic_cast<MenuButton*>(child.get());
        if (!isTappable(button)) continue;
        auto* picture = dynamic_cast<engine::Sprite*>(button->getNormalImage());
        if (picture && picture->spriteFrame() == closeFrame) return button;
    }
    return nullptr;
}
}  // namespace

bool BackKeyHandler::onBackKey() {
    engine::Director& director = engine::Director::shared();
    if (director.isInTransition()) return false;
    engine::Scene* scene = director.runningScene();
    engine::Node* mainLayer = scene ? scene->childByTag(SceneManager::kTagMainLayer) : nullptr;
    if (!mainLayer) return false;

    if (DialogBase* dialog = topmostDialog(mainLayer)) {
        // A dialog without a close button (a banner that goes by itself) keeps the key.
        engine::MenuItem* close = closeButtonOf(dialog);
        if (!close) return false;
        engine::Ref<engine::MenuItem> hold(close);
        close->activate();
        return true;
    }

    if (dynamic_cast<PopStagePanel*>(mainLayer)) {
        engine::Node* menu = mainLayer->childByTag(PopStagePanel::kTagOptionsMenu);
        auto* options = menu ? menu->childByTag<engine::MenuItem>(PopStagePanel::kTagOptionsButton) : nullptr;
        if (!isTappable(options) || !menu->isVisible()) return false;
        engine::Ref<engine::MenuItem> hold(options);
        options->activate();
        return true;
    }
    return false;
}
