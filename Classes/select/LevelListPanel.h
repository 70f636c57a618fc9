#pragma once

#include "engine/Layer.h"
#include "engine/Math.h"
#include "engine/MenuItem.h"
#include "engine/PlatformEvent.h"
#include "engine/Ref.h"
#include "engine/TouchListener.h"

namespace engine {
class Scene;
class Touch;
}  // namespace engine

class LevelItem;

// The level list: every level of the catalogue as a button on pages of 3 x 4, pages side by side,
// one screen wide each, turned one at a time by a horizontal drag; a row of dots shows the page.
// On a desktop the keys, the mouse wheel and a click on a dot turn the pages too.
// Tapping an open level opens its target dialog; the options button opens the options dialog.
// Opened right after a first completion, the newly opened level is revealed and its target dialog
// opens by itself.
class LevelListPanel : public engine::Layer {
  public:
    static constexpr int kLevelsPerPage = 12;
    static constexpr int kColumns = 3;
    static constexpr int kTagPages = 10001;
    static constexpr int kTagDots = 10002;
    static constexpr int kTagTargetDialog = 30001;
    static constexpr int kTagOptionsDialog = 40002;
    static constexpr int kTagOptionsMenu = 40001;
    static constexpr int kTagOptionsButton = 1;
    static constexpr int kZDialog = 701;

    // A new scene holding a new, shown list with tag 1. The page shown is always the page of the
    // current level, whatever `level` says; `justCompleted` asks for the reveal of the ready level.
    static engine::Ref<engine::Scene> scene(int level, bool justCompleted);
    // The list on the stage (the running scene's main layer), or nullptr while another screen or
    // a scene fade is under way.
    static LevelListPanel* running();
    // A new list with every page, button and dot built, on page 1, not yet shown.
    static engine::Ref<LevelListPanel> create();

    // The screen's start-up: music and banner, every button refreshed, the touch listener, the
    // page of the current level, then the ready pulse or the reveal.
    void onShow();
    // Puts the page layer at the place of a page at once and refreshes the dots.
    void showPage(int page);
    // The page of the current level.
    int getPlayingPage() const;
    // Lights the dot of the current page and greys the others.
    void updatePageIndicator();
    // Opens the target dialog of a level over the list.
    void onClickLevel(long level);
    // The options button: opens the options dialog over the list.
    void onOptions(engine::MenuItem* sender);
    // Registers the drag listener (once; later calls do nothing).
    void addTouchEvent();

    // Drag handlers: the pages follow a horizontal drag and settle on a page when it ends.
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);

    // Desktop paging, besides the drag: slides to a page (clamped to 1..P) as a drag's end does,
    // unless a dialog is open over the list. Answers whether the list took the request.
    bool turnToPage(int page);
    // Arrow keys and Page Up/Down turn one page, Home and End go to the first and last page.
    bool onPageKey(engine::PlatformEvent::Key key);
    // The mouse wheel (or a touchpad's swipe): one page per whole step, down or right for the next.
    bool onWheel(const engine::Vec2& steps);
    // The page whose dot lies under a point of the screen, or 0.
    int pageOfDotAt(const engine::Vec2& point) const;

    // x of the page layer when page p fills the screen.
    float getPageX(int page) const;
    int getPageCount() const { return pageCount; }
    int getCurrentPage() const { return currentPage; }
    bool isJustCompleted() const { return justCompleted; }
    void setJustCompleted(bool value) { justCompleted = value; }
    // The button of a level, or nullptr.
    LevelItem* getItem(int level) const;
    // The page layer holding every button.
    engine::Node* getPages() const { return childByTag(kTagPages); }

  protected:
    LevelListPanel();

  private:
    void build();
    void settle();
    bool hasOpenDialog() const;

    engine::Ref<engine::TouchListener> touchListener;
    int pageCount = 1;
    int currentPage = 1;
    float dragStartX = 0.0f;
    engine::Vec2 lastTouchPoint{-1.0f, -1.0f};
    bool dragging = false;
    bool justCompleted = false;
    float wheelSteps = 0.0f;  // wheel turns not yet made into a page turn

    int levelCount = 0;
};
