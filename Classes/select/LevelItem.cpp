/*
 * Builds one level button and switches its look between locked, ready and completed from the
 * rating stored in the player profile. The list calls updateState first, which tells it whether
 * this is the level to play next, and then starts either the pulse or the delayed reveal on it.
 * Taps and the end of the reveal meet in showLevelInfo, which hands the level number to the list
 * that opens the dialog. The flag effectRunning keeps taps out between the reveal and its dialog.
 * Timed steps run as actions on the item, so stopping its actions also cancels steps still
 * waiting.
 */
#include "select/LevelItem.h"

#include "Common/FindUtils.h"
#include "Common/ParticleUtils.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ParticleSystem.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "select/LevelListPanel.h"
#include "select/MenuButton.h"
#include "shell/UserData.h"

namespace {
constexpr int kZMenu = 700;
constexpr int kZDarkStar = 701;
constexpr int kZStar = 702;
constexpr int kZNumber = 701;
constexpr int kZParticle = 700;
constexpr float kNumberSize = 80.0f;
constexpr float kPulseTime = 0.6f;
constexpr float kParticleLife = 3.0f;
constexpr float kDialogDelay = 1.5f;
// Ratings below 0 are states, not stars: -2 is a locked level, -1 an open one not yet completed.
// Other values are taken as the number of stars earned.
constexpr int kNotOpen = -2;
constexpr int kReady = -1;

// In the item's own coordinates. The menu, the number and the particle burst share this point, so
// they stay lined up.
const engine::Vec2 kCentre{105.0f, 110.0f};

// Star k: anchor and position under the button (left, middle, right).
struct StarPlace {
    engine::Vec2 anchor;
    engine::Vec2 position;
};
const StarPlace kStarPlaces[3] = {
    {{0.0f, 1.0f}, {-5.0f, 50.0f}},
    {{0.5f, 1.0f}, {105.0f, 30.0f}},
    {{1.0f, 1.0f}, {215.0f, 50.0f}},
};
}  // namespace

LevelItem::LevelItem(int levelNumber) : level(levelNumber) {}

engine::Ref<LevelItem> LevelItem::create(int level) {
    engine::Ref<LevelItem> item(new LevelItem(level));
    item->build();
    item->autorelease();
    return item;
}

void LevelItem::build() {
    setContentSize({kWidth, kHeight});
    setAnchorIgnored(false);
    setAnchorPoint({0.5f, 0.5f});

    auto button = FindUtils::getLevelBtn();
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition({0.0f, 0.0f});
    // The item holds the menu, which holds the button and its call-back. A strong handle here
    // would close that ring and keep the item alive for good.
    engine::Weak<LevelItem> self(this);
    button->setCallback([self](engine::MenuItem* sender) {
        if (LevelItem* item = self.get()) item->onSelected(sender);
    });
    auto menu = engine::Menu::create();
    menu->setPosition(kCentre);
    menu->addItem(button, 0, kTagButton);
    addChild(menu, kZMenu, kTagMenu);

    for (int k = 1; k <= 3; ++k) {
        const StarPlace& place = kStarPlaces[k - 1];
        auto dark = FindUtils::getStar(3, true);
        dark->setAnchorPoint(place.anchor);
        dark->setPosition(place.position);
        addChild(dark, kZDarkStar, kTagDarkStarBase + k);
        auto lit = FindUtils::getStar(3, false);
        lit->setAnchorPoint(place.anchor);
        lit->setPosition(place.position);
        addChild(lit, kZStar, kTagStarBase + k);
    }

    auto number = engine::Label::createWithTTF(Utils::convertToString(level), Utils::getFont(), kNumberSize,
                                               0.0f, engine::TextAlign::Center);
    number->setAnchorPoint({0.5f, 0.5f});
    number->setPosition(kCentre);
    FindUtils::addStrokeForLabel(number.get());
    addChild(number, kZNumber, kTagNumber);
}

MenuButton* LevelItem::getButton() const {
    engine::Node* menu = childByTag(kTagMenu);
    return menu ? menu->childByTag<MenuButton>(kTagButton) : nullptr;
}

// Both stars of a slot sit at the same place, and at most one of them shows. With 2 stars, slots 1
// and 2 show the lit star and slot 3 the dark one; with showAny false all six are hidden.
void LevelItem::setStarsVisible(int stars, bool showAny) {
    for (int k = 1; k <= 3; ++k) {
        if (engine::Node* dark = childByTag(kTagDarkStarBase + k)) dark->setVisible(showAny && stars < k);
        if (engine::Node* lit = childByTag(kTagStarBase + k)) lit->setVisible(showAny && stars >= k);
    }
}

// Starts from a clean state, with actions stopped and the button enabled, so that a level that was
// locked at the last refresh opens up. The scale is left as it is, which is why the list calls
// stopAnimation before this.
bool LevelItem::updateState() {
    const int rating = UserData::sharedUserData()->getRatingForLevel(level);
    stopAllActions();
    MenuButton* button = getButton();
    if (button) button->setEnabled(true);
    engine::Node* number = childByTag(kTagNumber);

    if (rating == kNotOpen) {
        if (button) button->setEnabled(false);
        setStarsVisible(0, false);
        if (number) number->setVisible(false);
        return false;
    }
    if (number) number->setVisible(true);
    if (rating == kReady) {
        setStarsVisible(0, false);
        return true;
    }
    setStarsVisible(rating, true);
    return false;
}

void LevelItem::onSelected(engine::MenuItem*) {
    if (effectRunning) return;
    showLevelInfo();
}

void LevelItem::showLevelInfo() {
    // Cleared before the list is looked up, so taps work again even when no list is found.
    effectRunning = false;
    // The item lies in the page layer and that layer in the list, so the list is the grandparent.
    // An item outside such a tree opens nothing.
    engine::Node* pages = parent();
    if (auto* list = dynamic_cast<LevelListPanel*>(pages ? pages->parent() : nullptr))
        list->onClickLevel(level);
}

// Runs on the whole item, so the number and stars pulse with the button. One round takes 1.2 s.
void LevelItem::showReadyToPlay() {
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPulseTime, 1.1f, 1.0f), engine::ScaleTo::create(kPulseTime, 1.0f, 1.1f))));
}

void LevelItem::stopAnimation() {
    stopAllActions();
    setScale(1.0f);
}

void LevelItem::setDisable() {
    if (MenuButton* button = getButton()) button->setEnabled(false);
}

// Pulse and countdown are two separate actions side by side; the pulse goes on after the reveal
// has fired.
void LevelItem::setEnableWithEffect(float delay) {
    showReadyToPlay();
    engine::Weak<LevelItem> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([self] {
                                           if (LevelItem* item = self.get()) item->setEnableWithEffect();
                                       })));
}

void LevelItem::setEnableWithEffect() {
    SoundUtils::playStar();
    if (MenuButton* button = getButton()) button->setEnabled(true);

    engine::Ref<engine::ParticleSystem> burst = ParticleUtils::getCollectionParticle();
    if (burst) {
        burst->setAnchorPoint({0.5f, 0.5f});
        burst->setPosition(kCentre);
        addChild(burst, kZParticle);
        engine::Weak<LevelItem> self(this);
        engine::Weak<engine::ParticleSystem> weakBurst(burst.get());
        // The countdown runs on the burst, not on the item, so stopping the item's actions does
        // not leave the burst behind.
        burst->runAction(engine::Sequence::create(engine::DelayTime::create(kParticleLife),
                                                  engine::CallFunc::create([self, weakBurst] {
                                                      LevelItem* item = self.get();
                                                      engine::ParticleSystem* node = weakBurst.get();
                                                      if (item && node) item->removeMagicEffect(node);
                                                  })));
    }

    // The button is already enabled here, so without this flag a tap in the next 1.5 s would open
    // the dialog once, and the timer would open it a second time.
    effectRunning = true;
    engine::Weak<LevelItem> self(this);
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kDialogDelay), engine::CallFunc::create([self] {
                                     if (LevelItem* item = self.get()) item->showLevelInfo();
                                 })));
}

void LevelItem::removeMagicEffect(engine::Node* node) {
    if (node) node->removeFromParent(true);
}
