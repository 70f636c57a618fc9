#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"

class StageControl;

// The build every dialog and banner over a screen shares: a full-screen layer holding a black
// dimmer (tag 10000) and a content layer the size of the dialog's panel picture (tag 10001) whose
// menu has tag 10002. While shown, one swallowing listener claims every touch, so nothing beneath
// the dialog receives touches; the dialog's own menu, drawn above, still gets them first.
class DialogBase : public engine::Layer {
  public:
    static constexpr int kTagDimmer = 10000;
    static constexpr int kTagContent = 10001;
    static constexpr int kTagMenu = 10002;
    static constexpr int kZDimmer = 0;
    static constexpr int kZContent = 200;
    static constexpr int kZMenu = 700;
    // Opacity of the black dimmer.
    static constexpr int kDimmerAlpha = 64;
    // Drawing order of a dialog over the play field and over the level list.
    static constexpr int kZOverPlayField = 702;
    static constexpr int kZOverLevelList = 701;

    // Registers the touch-swallowing listener (nothing when it is already registered).
    void addTouchEvent();
    // Unregisters the listener (nothing when none is registered).
    void removeTouchEvent();
    // True while the touch-swallowing listener is registered.
    bool hasTouchListener() const { return touchListener != nullptr; }

    // Closes the dialog: stops its actions, unregisters the listener and removes it from its parent
    // with clean-up (which stops the actions of every child too).
    virtual void onHide();

    // The dimmer, the content layer and the content's menu (nullptr before they are built).
    engine::LayerColor* getDimmer() const;
    engine::Layer* getContent() const;
    engine::Menu* getMenu() const;

  protected:
    DialogBase();

    // Builds the dimmer and the content layer around the panel picture (as scaled), both centred on
    // the screen; the dialog itself covers the screen and places itself by its centre.
    void buildFrame(const engine::Ref<engine::Sprite>& panel);
    // Adds a menu to the content layer at `position`, drawing order 700.
    engine::Menu* addMenu(const engine::Vec2& position, int tag = kTagMenu);
    // Adds a button to a menu at `position`, with its anchor.
    static void addButton(engine::Menu* menu, const engine::Ref<engine::MenuItem>& button,
                          const engine::Vec2& position, const engine::Vec2& anchor = {0.5f, 0.5f});
    // A centred, outlined label in the dialog font (wrapped when `wrapWidth` is above 0).
    static engine::Ref<engine::Label> makeLabel(const std::string& text, float size, float wrapWidth = 0.0f);
    // Adds a label to the content layer at `position` with its anchor, drawing order and tag.
    engine::Label* addLabel(const engine::Ref<engine::Label>& label, const engine::Vec2& position, int z,
                            int tag = kNoTag, const engine::Vec2& anchor = {0.5f, 0.5f});

    // The three dark star slots and the three earned stars on them (tags 20001..20003, hidden);
    // the middle one at (469, 1054), the side ones lower and turned outwards by 30 degrees.
    void addStarRow();
    // The earned star k (1..3), or nullptr.
    engine::Sprite* getEarnedStar(int k) const;

    // Shows the dimmer and pops the content in: from scale 0 to 1.3 over 0.1 s, then to 1.0 over
    // 0.3 s with a back-out easing.
    void popIn();

    // Keeps the dialog alive until the end of the frame. Button handlers call it first: closing the
    // dialog from inside its own menu's touch handling must not free the menu under its feet.
    void holdUntilFrameEnd();

    // The play field that holds the dialog (its parent), or nullptr anywhere else.
    StageControl* stageParent() const;

    engine::Ref<engine::TouchListener> touchListener;
};
