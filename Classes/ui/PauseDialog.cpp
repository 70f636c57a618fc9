/*
 * Builds the buttons of both variants into one menu and, on each showing, makes only the pair that
 * fits visible. Every button calls back through a weak handle to a member function of the dialog.
 * The sound and music settings live in the user profile; syncSwitches() copies them onto the
 * toggles, so the profile decides and the toggles only display. Quit and resume reach the play
 * field through the dialog's parent, and quit also uses the level number stored by
 * onShowGameMenu().
 */
#include "ui/PauseDialog.h"

#include "Common/FindUtils.h"
#include "Common/LanUtils.h"
#include "Common/SoundUtils.h"
#include "board/PopStagePanel.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "select/MenuButton.h"
#include "shell/AndroidUtils.h"
#include "shell/UserData.h"
#include "ui/SceneSwitch.h"
#include "ui/StageControl.h"

namespace {
constexpr float kPanelCentreX = 469.0f;
constexpr float kTitleY = 1089.0f;
constexpr float kTitleSize = 68.0f;
constexpr float kUpperPanelY = 926.0f;
constexpr float kLowerPanelY = 498.0f;
constexpr float kMenuY = 594.0f;
constexpr int kZItem = 200;
}  // namespace

PauseDialog::PauseDialog() = default;

engine::Ref<PauseDialog> PauseDialog::create() {
    engine::Ref<PauseDialog> dialog(new PauseDialog());
    dialog->build();
    dialog->autorelease();
    return dialog;
}

void PauseDialog::build() {
    buildFrame(FindUtils::getDialogSmall());
    engine::Layer* content = getContent();
    const float cw = content->contentSize().width;
    addLabel(makeLabel(LanUtils::getInstance()->getLocalString("OPTIONS"), kTitleSize), {cw / 2, kTitleY},
             kZItem, kTagTitle);

    // The anchor is the middle of the top edge, so each y is where a panel's top lies; the two
    // tops are 428 units apart.
    for (float y : {kUpperPanelY, kLowerPanelY}) {
        auto panel = FindUtils::getContentOptions();
        panel->setAnchorPoint({0.5f, 1.0f});
        panel->setPosition({kPanelCentreX, y});
        content->addChild(panel, kZItem);
    }

    engine::Menu* menu = addMenu({kPanelCentreX, kMenuY});
    // Each button is bound to this dialog through a weak handle: a tap that arrives after the
    // dialog is gone does nothing.
    engine::Weak<PauseDialog> self(this);
    // Turns a member function into a menu callback. The inner lambda copies the weak handle and
    // the function pointer, so it stays valid after build() returns.
    auto bind = [self](void (PauseDialog::*handler)(engine::MenuItem*)) {
        return [self, handler](engine::MenuItem* sender) {
            if (PauseDialog* dialog = self.get()) (dialog->*handler)(sender);
        };
    };

    auto close = FindUtils::getBtnClose();
    close->setCallback(bind(&PauseDialog::onClose));
    addButton(menu, close, {441.0f, 500.0f});

    struct Choice {
        engine::Ref<MenuButton> button;
        int tag;
        float y;
        void (PauseDialog::*handler)(engine::MenuItem*);
    };
    // Quit and vote share y -142, resume and more games share y -314. The pairs lie on top of each
    // other, so showVariant() must keep one of them hidden.
    const Choice choices[] = {
        {FindUtils::getBtnQuitGame(), kTagQuit, -142.0f, &PauseDialog::onQuitGame},
        {FindUtils::getBtnResume(), kTagResume, -314.0f, &PauseDialog::onResumeGame},
        {FindUtils::getBtnVote(), kTagVote, -142.0f, &PauseDialog::onVote},
        {FindUtils::getBtnMoreGame(), kTagMoreGame, -314.0f, &PauseDialog::onMoreGame},
    };
    for (const Choice& choice : choices) {
        choice.button->setCallback(bind(choice.handler));
        addButton(menu, choice.button, {0.0f, choice.y}, {0.5f, 1.0f});
        // getItem() finds the button again by this tag.
        choice.button->setTag(choice.tag);
    }

    // The order of the faces is fixed by kSwitchOn (0) and kSwitchOff (1): "on" first, "off"
    // second. Swapping them would show the opposite of the setting.
    auto sound = engine::MenuItemToggle::create({engine::Ref<engine::MenuItem>(FindUtils::getBtnSoundOn()),
                                                 engine::Ref<engine::MenuItem>(FindUtils::getBtnSoundOff())},
                                                bind(&PauseDialog::onSound));
    addButton(menu, sound, {0.0f, 118.0f}, {0.5f, 1.0f});
    sound->setTag(kTagSoundSwitch);
    auto music = engine::MenuItemToggle::create({engine::Ref<engine::MenuItem>(FindUtils::getBtnMusicOn()),
                                                 engine::Ref<engine::MenuItem>(FindUtils::getBtnMusicOff())},
                                                bind(&PauseDialog::onMusic));
    addButton(menu, music, {0.0f, 288.0f}, {0.5f, 1.0f});
    music->setTag(kTagMusicSwitch);

    syncSwitches();
}

// Gives nullptr when there is no menu or no item with the tag, so callers test the result.
engine::MenuItem* PauseDialog::getItem(int tag) const {
    engine::Menu* menu = getMenu();
    return menu ? menu->childByTag<engine::MenuItem>(tag) : nullptr;
}

void PauseDialog::syncSwitches() {
    const UserData* profile = UserData::sharedUserData();
    // A missing item makes the cast yield nullptr, and that switch is then left out.
    if (auto* sound = dynamic_cast<engine::MenuItemToggle*>(getItem(kTagSoundSwitch)))
        sound->setSelectedIndex(profile->isSoundEnable() ? kSwitchOn : kSwitchOff);
    if (auto* music = dynamic_cast<engine::MenuItemToggle*>(getItem(kTagMusicSwitch)))
        music->setSelectedIndex(profile->isMusicEnable() ? kSwitchOn : kSwitchOff);
}

void PauseDialog::showVariant(bool gameMenu) {
    // Repeated on each showing, since the settings may have changed since the dialog was built or
    // last shown.
    syncSwitches();
    for (int tag : {kTagQuit, kTagResume}) {
        if (auto* item = getItem(tag)) item->setVisible(gameMenu);
    }
    for (int tag : {kTagVote, kTagMoreGame}) {
        if (auto* item = getItem(tag)) item->setVisible(!gameMenu);
    }
    popIn();
}

void PauseDialog::onShowGameMenu(int levelNumber) {
    addTouchEvent();
    // Kept for onQuitGame(). The map variant leaves it alone, as its quit button is hidden.
    level = levelNumber;
    showVariant(true);
}

void PauseDialog::onShowMapMenu() {
    addTouchEvent();
    showVariant(false);
}

void PauseDialog::onClose(engine::MenuItem*) {
    holdUntilFrameEnd();
    SoundUtils::playClick();
    onHide();
}

void PauseDialog::onQuitGame(engine::MenuItem*) {
    holdUntilFrameEnd();
    SoundUtils::playClick();
    // The play field is shut down while the dialog still has it as its parent. The scene change
    // comes last, and it reads `level` after onHide(), so the dialog object must outlive its
    // hiding. The false tells the level list that nothing was completed.
    if (StageControl* stage = stageParent()) stage->onHide();
    onHide();
    SceneSwitch::showMap(level, false);
}

void PauseDialog::onResumeGame(engine::MenuItem*) {
    holdUntilFrameEnd();
    SoundUtils::playClick();
    // onResume() is not part of StageControl, hence the cast to the concrete panel. With any other
    // parent the dialog just closes.
    if (auto* panel = dynamic_cast<PopStagePanel*>(parent())) panel->onResume();
    onHide();
}

void PauseDialog::onMusic(engine::MenuItem*) {
    SoundUtils::playClick();
    UserData* profile = UserData::sharedUserData();
    // The new value is written first and then read back, so the profile decides whether music
    // starts or stops.
    profile->setMusicEnable(!profile->isMusicEnable());
    if (profile->isMusicEnable()) {
        SoundUtils::playBgmMain();
    } else {
        SoundUtils::stopBgm();
    }
    // Sets the toggle from the profile, whatever face the tap left it on.
    syncSwitches();
}

void PauseDialog::onSound(engine::MenuItem*) {
    UserData* profile = UserData::sharedUserData();
    // Flipped before the click so that the click follows the new setting: switching sound on is
    // confirmed by a sound, switching it off is silent.
    profile->setSoundEnable(!profile->isSoundEnable());
    SoundUtils::playClick();
    syncSwitches();
}

void PauseDialog::onVote(engine::MenuItem*) {
    SoundUtils::playClick();
    AndroidUtils::showVoteUs();
}

void PauseDialog::onMoreGame(engine::MenuItem*) {
    SoundUtils::playClick();
    AndroidUtils::showMoreGame();
}
