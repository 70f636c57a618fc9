/*
 * Builds and runs the title layer: backdrop, title picture, and a menu with the play and options
 * buttons. Entering the scene starts the music, centres the layer, sets the play button pulsing
 * and schedules the decoding of the next pictures. Pressing play hides the layer, frees its large
 * picture and moves on to the level map, while the options button opens a dialog over the title.
 * The picture lists serve decoding ahead and need their sprite frames registered first.
 */
#include "shell/GameIndex.h"

#include <algorithm>
#include <initializer_list>

#include "Common/FindUtils.h"
#include "Common/FrameNames.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "engine/DelayTime.h"
#include "engine/Graphics.h"
#include "engine/Menu.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "level/LevelData.h"
#include "select/MenuButton.h"
#include "shell/SceneManager.h"
#include "shell/UserData.h"
#include "ui/PauseDialog.h"

namespace {
constexpr int kZBackdrop = -1;
constexpr int kZBackground = 0;
// Measured from the bottom of the screen to the button's centre.
constexpr float kPlayButtonHeight = 520.0f;
constexpr float kOptionsLeft = 20.0f;
constexpr float kOptionsBottom = 100.0f;
// Lets onPlayStage find the title picture and remove it by itself.
constexpr int kTagPicture = 20006;
// Once the title shows, the target dialog's atlas decodes on a worker thread: its full-size picture
// comes and goes while the title alone is held, not while the level list and the dialog are.
constexpr float kDecodeNextAfter = 0.1f;
constexpr const char* kDecodeNextKey = "decode next pictures";

// Adds the atlas picture behind each frame to `names`, each once.
void addAtlasPictures(std::vector<std::string>& names, std::initializer_list<const char*> frames) {
    for (const char* name : frames) {
        engine::Ref<engine::SpriteFrame> frame = engine::SpriteFrameCache::shared().frame(name);
        // A frame that is missing or has no texture name is skipped, so the list holds only names
        // that can be decoded.
        if (!frame || frame->textureName().empty()) continue;
        // Frames often share an atlas, and its picture should be decoded once.
        if (std::find(names.begin(), names.end(), frame->textureName()) == names.end())
            names.push_back(frame->textureName());
    }
}
}  // namespace

GameIndex::GameIndex() = default;

engine::Ref<engine::Scene> GameIndex::scene() {
    auto scene = engine::Scene::create();
    scene->addChild(create(), 0, SceneManager::kTagMainLayer);
    return scene;
}

engine::Ref<GameIndex> GameIndex::create() {
    engine::Ref<GameIndex> layer(new GameIndex());
    layer->build();
    layer->autorelease();
    return layer;
}

// The two large pictures are named directly; the buttons are given as frames, whose atlas names
// are looked up.
std::vector<std::string> GameIndex::pictures() {
    std::vector<std::string> names = {FrameNames::kPictureBg, FrameNames::kPictureIndex};
    addAtlasPictures(names, {FrameNames::kBtnStart, FrameNames::kBtnOptions, FrameNames::kBtnOptionsDisable});
    return names;
}

std::vector<std::string> GameIndex::nextPictures() {
    std::vector<std::string> atlases;
    addAtlasPictures(atlases, {FrameNames::kPanelLargeGame});
    std::vector<std::string> names;
    for (const std::string& name : atlases) {
        // A loaded picture is never loaded again: decoding it would only hold its pixels.
        if (!engine::TextureCache::shared().isLoaded(name)) names.push_back(name);
    }
    return names;
}

void GameIndex::build() {
    const float W = Utils::getDisplayWidth();
    const float H = Utils::getDisplayHeight();
    const engine::Vec2 centre{W / 2, H / 2};
    setContentSize({W, H});
    setAnchorIgnored(false);
    setAnchorPoint({0.5f, 0.5f});

    // Behind the title picture, the shared background fills what a taller or wider window shows
    // beyond it; the picture's edges fade into it.
    auto backdrop = FindUtils::getBg();
    backdrop->setAnchorPoint({0.5f, 0.5f});
    backdrop->setPosition(centre);
    addChild(backdrop, kZBackdrop);

    auto background = FindUtils::getIndex();
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(centre);
    addChild(background, kZBackground, kTagPicture);

    // The buttons' callbacks hold the title weakly: they do not keep it alive, and a tap after it
    // is gone does nothing.
    engine::Weak<GameIndex> self(this);
    auto play = FindUtils::getBtnPlayLarge();
    play->setCallback([self](engine::MenuItem* sender) {
        if (GameIndex* title = self.get()) title->onPlayStage(sender);
    });
    play->setAnchorPoint({0.5f, 0.5f});
    // The menu sits at the screen centre, so positions count from there. With H = 1920 this is 520
    // - 960 = -440, which is 520 above the bottom edge.
    play->setPosition({0.0f, kPlayButtonHeight - H / 2});

    auto options = FindUtils::getBtnOptions();
    options->setCallback([self](engine::MenuItem* sender) {
        if (GameIndex* title = self.get()) title->onOptions(sender);
    });
    options->setAnchorPoint({0.0f, 0.5f});
    // With W = 1080 and H = 1920 this gives (-520, -860): the button's left edge is 20 from the
    // left side and its middle 100 above the bottom.
    options->setPosition({-W / 2 + kOptionsLeft, -H / 2 + kOptionsBottom});

    auto menu = engine::Menu::create();
    menu->setPosition(centre);
    menu->addItem(play, 0, kTagPlay);
    menu->addItem(options, 0, kTagOptions);
    addChild(menu, kZMenu, kTagMenu);

    LevelData::synConfig();
}

engine::MenuItem* GameIndex::getPlayButton() const {
    engine::Node* menu = childByTag(kTagMenu);
    return menu ? menu->childByTag<engine::MenuItem>(kTagPlay) : nullptr;
}

void GameIndex::onEnter() {
    engine::Layer::onEnter();
    onShow();
}

// Mirrors onEnter: hiding comes before the base class takes the layer out of the running scene.
void GameIndex::onExit() {
    onHide();
    engine::Layer::onExit();
}

void GameIndex::onShow() {
    SoundUtils::playBgmMain();
    // The list is worked out when the timer fires, not now, so a picture loaded in the meantime is
    // left out.
    scheduleOnce(kDecodeNextKey, kDecodeNextAfter,
                 [](float) { engine::Graphics::shared().decodeAhead(nextPictures()); });
    // Undoes the sideways move made by onHide.
    setPosition(Utils::getScreenCenter());
    engine::MenuItem* play = getPlayButton();
    if (!play) return;
    // Stopping the old actions and resetting the scale keeps a second showing from stacking
    // another pulse on a half-grown button.
    play->stopAllActions();
    play->setScale(1.0f);
    // One round is two beats of 0.3 s and a rest of 1 s, 1.6 s in all.
    play->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f),
                                 engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f),
                                 engine::DelayTime::create(1.0f))));
}

void GameIndex::onHide() {
    const float W = Utils::getDisplayWidth();
    // The target is -W: with W = 1080 the centre goes to -1080 and the right edge to -540, out of
    // view. Being absolute, the target stays the same when onExit hides the layer again after
    // onPlayStage.
    runAction(engine::MoveTo::create(0.0f, {W / 2 - 1.5f * W, positionY()}));
    if (engine::MenuItem* play = getPlayButton()) play->stopAllActions();
}

void GameIndex::onPlayStage(engine::MenuItem*) {
    onHide();
    // The title is out of sight from here: its picture, the largest of all, goes before the list is
    // built rather than after the fade.
    removeChildByTag(kTagPicture);
    // Has to follow the removal, since a picture still held by its node counts as used.
    engine::TextureCache::shared().releaseUnused();
    SoundUtils::playClick();
    SceneManager::showMap(UserData::sharedUserData()->getCurrentLevel(), false);
}

void GameIndex::onOptions(engine::MenuItem*) {
    SoundUtils::playClick();
    auto dialog = PauseDialog::create();
    dialog->setPosition(Utils::getScreenCenter());
    // As a child of the title, the dialog goes away with it.
    addChild(dialog, kZDialog);
    dialog->onShowMapMenu();
}
