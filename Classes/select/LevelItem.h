#pragma once

#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Ref.h"

class MenuButton;

// One level button of the level list: a 210 x 221 layer with the level button, the level number
// and three star slots. It looks locked (disabled, no number, no stars), ready (number only,
// pulsing) or completed (number and the stars earned), as the player profile says.
class LevelItem : public engine::Layer {
  public:
    static constexpr float kWidth = 210.0f;
    static constexpr float kHeight = 221.0f;
    static constexpr int kTagMenu = 30002;
    static constexpr int kTagButton = 30001;
    static constexpr int kTagDarkStarBase = 20000;  // dark star k has tag 20000 + k
    static constexpr int kTagStarBase = 20003;      // lit star k has tag 20003 + k
    static constexpr int kTagNumber = 20007;

    // A new button for a level (1 and up).
    static engine::Ref<LevelItem> create(int level);

    // The level number.
    int getLevel() const { return level; }
    // Refreshes the look from the profile; true when the level is the open, uncompleted one.
    bool updateState();
    // The level button's call-back: opens the level's target dialog unless a reveal is pending.
    void onSelected(engine::MenuItem* sender);
    // Opens the target dialog of this level through the level list holding the button.
    void showLevelInfo();
    // Starts the ready pulse: wider, then taller, for ever.
    void showReadyToPlay();
    // Stops every action of the button and puts its scale back to 1.
    void stopAnimation();
    // Disables the level button.
    void setDisable();
    // Starts the pulse and runs the reveal step after `delay` seconds.
    void setEnableWithEffect(float delay);
    // The reveal step: star sound, the button enabled, a particle burst for 3 s, and 1.5 s later the
    // target dialog; taps on the button are ignored until then.
    void setEnableWithEffect();
    // Removes a node from its parent with clean-up.
    void removeMagicEffect(engine::Node* node);

    // True while a reveal has enabled the button and its target dialog is still to open.
    bool isEffectRunning() const { return effectRunning; }
    // The level button.
    MenuButton* getButton() const;

  protected:
    explicit LevelItem(int level);

  private:
    void build();
    void setStarsVisible(int stars, bool showAny);

    const int level;
    bool effectRunning = false;
};
