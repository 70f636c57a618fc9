#pragma once

#include "engine/MenuItem.h"
#include "engine/MenuItemToggle.h"
#include "engine/Ref.h"
#include "ui/DialogBase.h"

// The options dialog, titled "Options", with the music and sound switches and a close button. Two
// variants share one layout: over the play field it offers quit (back to the level list) and
// resume; over the title and the level list it offers rating the game and more games instead.
class PauseDialog : public DialogBase {
  public:
    static constexpr int kTagTitle = 10005;
    static constexpr int kTagSoundSwitch = 20001;
    static constexpr int kTagMusicSwitch = 20002;
    static constexpr int kTagQuit = 20003;
    static constexpr int kTagResume = 20004;
    static constexpr int kTagVote = 20005;
    static constexpr int kTagMoreGame = 20006;
    // Switch state while the setting is on and while it is off.
    static constexpr size_t kSwitchOn = 0;
    static constexpr size_t kSwitchOff = 1;

    // A new dialog, laid out, not yet shown (no touch listener).
    static engine::Ref<PauseDialog> create();

    // Shows the play-field variant for the level being played (quit and resume).
    void onShowGameMenu(int level);
    // Shows the title and level-list variant (rate and more games).
    void onShowMapMenu();

    // Close button: click, then closes the dialog.
    void onClose(engine::MenuItem* sender);
    // Quit: shuts the play field down, closes the dialog and opens the level list for the level.
    void onQuitGame(engine::MenuItem* sender);
    // Resume: tells the play field that play goes on, then closes the dialog.
    void onResumeGame(engine::MenuItem* sender);
    // Music switch: flips the music setting and starts or stops the menu music.
    void onMusic(engine::MenuItem* sender);
    // Sound switch: flips the sound setting, then clicks (heard only when sound is now on).
    void onSound(engine::MenuItem* sender);
    // Rate button: asks the host to open the game's rating page; the dialog stays open.
    void onVote(engine::MenuItem* sender);
    // More games button: asks the host to open the developer's store page; the dialog stays open.
    void onMoreGame(engine::MenuItem* sender);

    // The level the quit button returns to.
    int getLevel() const { return level; }
    // A menu item of the dialog by tag (the tags above), or nullptr.
    engine::MenuItem* getItem(int tag) const;

  protected:
    PauseDialog();

  private:
    void build();
    void showVariant(bool gameMenu);
    void syncSwitches();

    int level = 0;
};
