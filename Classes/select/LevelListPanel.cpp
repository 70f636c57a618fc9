/*
 * Lays every level button out on one wide layer and shows a page by sliding that layer sideways.
 * Drags, dot taps, keys and the wheel each choose a new currentPage, and settle then slides the
 * layer to it, so currentPage names the target while the slide is still under way. The dots are
 * refreshed when the slide arrives. The order of calls is build, then setJustCompleted if a reveal
 * is wanted, then onShow, which refreshes the buttons and starts the pulse or the reveal. The
 * point lastTouchPoint is negative while no finger is down, and paging by key or wheel relies on
 * that.
 */
#include "select/LevelListPanel.h"

#include <algorithm>
#include <cmath>

#include "Common/FindUtils.h"
#include "Common/FrameNames.h"
#include "Common/LanUtils.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "engine/CallFunc.h"
#include "engine/Director.h"
#include "engine/EaseAction.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MoveTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "level/LevelData.h"
#include "select/LevelItem.h"
#include "select/MenuButton.h"
#include "shell/CommonAd.h"
#include "shell/SceneManager.h"
#include "shell/UserData.h"
#include "ui/DialogBase.h"
#include "ui/LevelTargetDialog.h"
#include "ui/PauseDialog.h"

namespace {
constexpr int kZBackground = 0;
constexpr int kZPages = 1;
constexpr int kZDots = 2;
constexpr int kZTitle = 200;
constexpr int kZMenu = 700;
constexpr int kZItem = 200;
constexpr int kZDot = 600;
constexpr float kTitleSize = 84.0f;
constexpr float kTopMargin = 100.0f;
constexpr float kSideMargin = 20.0f;
constexpr float kDotSpacing = 80.0f;
constexpr float kDotY = 80.0f;
constexpr float kSlideTime = 0.5f;
constexpr const char* kDotOn = FrameNames::kDotGreen;
constexpr const char* kDotOff = FrameNames::kDotGray;
}  // namespace

LevelListPanel::LevelListPanel() = default;

engine::Ref<engine::Scene> LevelListPanel::scene(int, bool justCompleted) {
    auto scene = engine::Scene::create();
    auto list = create();
    // Must come before onShow, which reads the flag to choose between the plain pulse and the
    // reveal.
    list->setJustCompleted(justCompleted);
    list->onShow();
    scene->addChild(list, 0, SceneManager::kTagMainLayer);
    return scene;
}

engine::Ref<LevelListPanel> LevelListPanel::create() {
    engine::Ref<LevelListPanel> list(new LevelListPanel());
    list->build();
    list->autorelease();
    return list;
}

LevelListPanel* LevelListPanel::running() {
    engine::Director& director = engine::Director::shared();
    engine::Scene* scene = director.runningScene();
    if (!scene || director.isInTransition()) return nullptr;
    return scene->childByTag<LevelListPanel>(SceneManager::kTagMainLayer);
}

// Pages count from 1, and a higher page moves the layer further left. With W = 720, page 1 gives
// 360, page 2 gives -360 and page 3 gives -1080.
float LevelListPanel::getPageX(int page) const {
    const float W = Utils::getDisplayWidth();
    return W / 2 - static_cast<float>(page - 1) * W;
}

void LevelListPanel::build() {
    const float W = Utils::getDisplayWidth();
    const float H = Utils::getDisplayHeight();
    const engine::Vec2 centre{W / 2, H / 2};
    setContentSize({W, H});
    setAnchorIgnored(false);
    setAnchorPoint({0.5f, 0.5f});

    levelCount = LevelData::getTotalLevel();
    // Rounds up: 30 levels give (30 + 11) / 12 = 3 pages. The lower bound of 1 keeps the clamps on
    // page numbers valid when there are no levels.
    pageCount = std::max(1, (levelCount + kLevelsPerPage - 1) / kLevelsPerPage);
    currentPage = 1;

    auto background = FindUtils::getBg();
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(centre);
    addChild(background, kZBackground);

    auto pages = engine::Layer::create();
    pages->setContentSize({W, H});
    pages->setAnchorIgnored(false);
    pages->setAnchorPoint({0.5f, 0.5f});
    pages->setPosition(centre);
    // Neighbouring pages lie beside the screen; where the window is wider than the list, its
    // sides show the background, not them.
    pages->setClipRect(engine::Rect{0.0f, 0.0f, W, H});
    addChild(pages, kZPages, kTagPages);

    // Three buttons of 210 fill 630 units, and the rest is split into six gaps: two at each side
    // and one between neighbouring columns. Downwards, four buttons of 221 fill 884 and leave
    // seven gaps, again two at each end.
    const float gapX = (W - 630.0f) / 6.0f;
    const float gapY = (H - 884.0f) / 7.0f;
    for (int level = 1; level <= levelCount; ++level) {
        const int i = level - 1;
        // Counts from 0 here, unlike currentPage. Level 14 has i = 13, so page 1, slot 1, column
        // 1, row 0; with W = 720 and gapX = 15 its x is 30 + 105 + 225 + 720 = 1080, the middle of
        // the second screen.
        const int page = i / kLevelsPerPage;
        const int slot = i % kLevelsPerPage;
        const int column = slot % kColumns;
        const int row = slot / kColumns;
        const float x =
            2 * gapX + 105.0f + static_cast<float>(column) * (gapX + 210.0f) + static_cast<float>(page) * W;
        const float y = H - 2 * gapY - 110.0f - static_cast<float>(row) * (gapY + 221.0f);
        auto item = LevelItem::create(level);
        item->setPosition({x, y});
        // The level number doubles as the tag, which is how getItem finds the button again.
        pages->addChild(item, kZItem, level);
    }

    auto dots = engine::Layer::create();
    dots->setContentSize({W, H});
    dots->setAnchorIgnored(false);
    dots->setAnchorPoint({0.5f, 0.5f});
    dots->setPosition(centre);
    addChild(dots, kZDots, kTagDots);
    // Centres the row whatever the number of pages: three dots stand at W/2 - 80, W/2 and W/2 +
    // 80.
    const float x0 = W / 2 - static_cast<float>(pageCount - 1) * (kDotSpacing / 2);
    for (int k = 1; k <= pageCount; ++k) {
        auto dot = engine::Sprite::createWithFrameName(kDotOff);
        dot->setAnchorPoint({0.5f, 0.0f});
        dot->setPosition({x0 + static_cast<float>(k - 1) * kDotSpacing, kDotY});
        dots->addChild(dot, kZDot, k);
    }

    auto title =
        engine::Label::createWithTTF(LanUtils::getInstance()->getLocalString("LEVELS"), Utils::getFontEmbed(),
                                     kTitleSize, 0.0f, engine::TextAlign::Center);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition({W / 2, H - kTopMargin});
    FindUtils::addStrokeForLabel(title.get());
    addChild(title, kZTitle);

    auto options = FindUtils::getBtnOptions();
    options->setAnchorPoint({1.0f, 0.5f});
    // Measured from the menu's place at the screen centre, so the button's right edge ends 20
    // units from the list's right side, level with the title.
    options->setPosition({W / 2 - kSideMargin, H / 2 - kTopMargin});
    engine::Weak<LevelListPanel> self(this);
    options->setCallback([self](engine::MenuItem* sender) {
        if (LevelListPanel* list = self.get()) list->onOptions(sender);
    });
    auto menu = engine::Menu::create();
    menu->setPosition(centre);
    menu->addItem(options, 0, kTagOptionsButton);
    addChild(menu, kZMenu, kTagOptionsMenu);

    updatePageIndicator();
}

LevelItem* LevelListPanel::getItem(int level) const {
    engine::Node* pages = getPages();
    return pages ? pages->childByTag<LevelItem>(level) : nullptr;
}

void LevelListPanel::onShow() {
    SoundUtils::playBgmMain();
    CommonAd::showBannerAd();

    // Stays null when no level is open and uncompleted; the method then ends without a pulse or a
    // reveal.
    LevelItem* ready = nullptr;
    for (int level = 1; level <= levelCount; ++level) {
        LevelItem* item = getItem(level);
        if (!item) continue;
        // Resets the scale as well as the actions, since a pulse stopped halfway would leave the
        // button stretched.
        item->stopAnimation();
        if (item->updateState()) ready = item;
    }

    addTouchEvent();
    currentPage = getPlayingPage();
    showPage(currentPage);
    updatePageIndicator();
    setPosition(Utils::getScreenCenter());

    if (!ready) return;
    if (!justCompleted) {
        ready->showReadyToPlay();
    } else {
        // updateState has just enabled this button. It is locked again so that the reveal, half a
        // second later, is what opens it.
        ready->setDisable();
        ready->setEnableWithEffect(0.5f);
    }
}

void LevelListPanel::showPage(int page) {
    if (engine::Node* pages = getPages()) pages->setPositionX(getPageX(page));
    updatePageIndicator();
}

// Levels 1 to 12 give page 1 and level 13 gives page 2. The clamp keeps a current level beyond the
// catalogue on the last page.
int LevelListPanel::getPlayingPage() const {
    const int page = (UserData::sharedUserData()->getCurrentLevel() - 1) / kLevelsPerPage + 1;
    return std::clamp(page, 1, pageCount);
}

void LevelListPanel::updatePageIndicator() {
    engine::Node* dots = childByTag(kTagDots);
    if (!dots) return;
    for (int k = 1; k <= pageCount; ++k) {
        auto* dot = dots->childByTag<engine::Sprite>(k);
        if (!dot) continue;
        // A dot is set up afresh from its frame, which also centres its anchor.
        dot->setSpriteFrame(k == currentPage ? kDotOn : kDotOff);
        dot->setAnchorPoint({0.5f, 0.5f});
    }
}

void LevelListPanel::onClickLevel(long level) {
    SoundUtils::playClick();
    auto dialog = LevelTargetDialog::create();
    addChild(dialog, kZDialog, kTagTargetDialog);
    dialog->onShow(static_cast<int>(level));
}

void LevelListPanel::onOptions(engine::MenuItem*) {
    SoundUtils::playClick();
    auto dialog = PauseDialog::create();
    dialog->setPosition(Utils::getScreenCenter());
    addChild(dialog, kZDialog, kTagOptionsDialog);
    dialog->onShowMapMenu();
}

void LevelListPanel::addTouchEvent() {
    // A second onShow on the same list must not add a second listener, or each drag would move the
    // pages twice.
    if (touchListener) return;
    touchListener = engine::TouchListener::create();
    touchListener->setSwallowTouches(true);
    engine::Weak<LevelListPanel> self(this);
    touchListener->onBegan = [self](const engine::Touch& touch) {
        LevelListPanel* list = self.get();
        return list && list->onTouchBegan(touch);
    };
    touchListener->onMoved = [self](const engine::Touch& touch) {
        if (LevelListPanel* list = self.get()) list->onTouchMoved(touch);
    };
    // Has to be set before onCancelled, which takes a copy of it below.
    touchListener->onEnded = [self](const engine::Touch& touch) {
        if (LevelListPanel* list = self.get()) list->onTouchEnded(touch);
    };
    // A touch the system takes away settles the pages like an ended one, so they never stay
    // between two pages.
    touchListener->onCancelled = touchListener->onEnded;
    addTouchListener(touchListener);
}

bool LevelListPanel::onTouchBegan(const engine::Touch& touch) {
    engine::Node* pages = getPages();
    if (!pages) return false;
    dragging = false;
    // A slide still under way would keep moving the pages under the finger and turn a plain tap
    // into a page turn; the new touch takes over from it instead.
    if (pages->runningActionCount() > 0) {
        pages->stopAllActions();
        updatePageIndicator();
    }
    // currentPage is already the target of a slide that was cut short, so the pages jump to where
    // they were heading. The drag is then measured from an exact resting place.
    pages->setPositionX(getPageX(currentPage));
    dragStartX = pages->positionX();
    lastTouchPoint = touch.location();
    return true;
}

void LevelListPanel::onTouchMoved(const engine::Touch& touch) {
    // Both coordinates negative means no touch is being followed.
    if (lastTouchPoint.x < 0 && lastTouchPoint.y < 0) return;
    engine::Node* pages = getPages();
    if (!pages) return;
    const float dx = touch.location().x - lastTouchPoint.x;
    // A drag begins at a twentieth of the width, 36 units at W = 720. Until then lastTouchPoint
    // stays put, so slow small moves add up; once begun, every move counts, however small.
    if (std::fabs(dx) >= Utils::getDisplayWidth() / 20 || dragging) {
        pages->setPositionX(pages->positionX() + dx);
        lastTouchPoint = touch.location();
        dragging = true;
    }
}

void LevelListPanel::onTouchEnded(const engine::Touch& touch) {
    engine::Node* pages = getPages();
    if (pages) {
        // The pages do not move before a drag begins, so a plain tap leaves exactly 0 here and the
        // comparison needs no tolerance. Only such a tap is checked against the dots.
        const float d = pages->positionX() - dragStartX;
        const int dotPage = d == 0.0f ? pageOfDotAt(touch.location()) : 0;
        if (dotPage > 0 && dotPage != currentPage) {
            currentPage = dotPage;  // a tap on a page's dot goes there
            settle();
        } else if (d != 0.0f) {
            // A fifth of the width turns the page, 144 units at W = 720. Dragging right by 150
            // leads to the page before, left by 150 to the next one, and 100 slides back to the
            // same page. The first and last page hold at the ends.
            if (std::fabs(d) >= Utils::getDisplayWidth() / 5) {
                currentPage = d > 0 ? std::max(1, currentPage - 1) : std::min(pageCount, currentPage + 1);
            }
            settle();
        }
    }
    // Marks the finger as lifted; turnToPage refuses requests until this is done.
    lastTouchPoint = {-1.0f, -1.0f};
}

int LevelListPanel::pageOfDotAt(const engine::Vec2& point) const {
    const engine::Node* dots = childByTag(kTagDots);
    if (!dots) return 0;
    // Each dot answers for a square as wide as the gap between dots, so small dots are easy to hit.
    const engine::Vec2 local = dots->convertToNodeSpace(point);
    // Neighbouring squares touch at their edges, and a point exactly between two dots goes to the
    // left one because the search runs from the left.
    for (int k = 1; k <= pageCount; ++k) {
        const engine::Node* dot = dots->childByTag(k);
        if (!dot) continue;
        const engine::Rect box = dot->boundingBox();
        const engine::Vec2 mid{box.midX(), box.midY()};
        if (std::fabs(local.x - mid.x) <= kDotSpacing / 2 && std::fabs(local.y - mid.y) <= kDotSpacing / 2)
            return k;
    }
    return 0;
}

// Looks at direct children only, which is where the list adds its own dialogs.
bool LevelListPanel::hasOpenDialog() const {
    for (const auto& child : children()) {
        if (dynamic_cast<const DialogBase*>(child.get()) && child->isRunning()) return true;
    }
    return false;
}

bool LevelListPanel::turnToPage(int page) {
    engine::Node* pages = getPages();
    if (!pages || !isRunning() || hasOpenDialog() || (lastTouchPoint.x >= 0 || lastTouchPoint.y >= 0))
        return false;  // a dialog holds the screen, or a finger holds the pages
    // Asking for a page beyond either end still counts as taken: page 0 becomes 1 and the pages
    // settle where they are.
    currentPage = std::clamp(page, 1, pageCount);
    settle();
    return true;
}

bool LevelListPanel::onPageKey(engine::PlatformEvent::Key key) {
    using Key = engine::PlatformEvent::Key;
    switch (key) {
        case Key::Left:
        case Key::Up:
        case Key::PageUp:
            return turnToPage(currentPage - 1);
        case Key::Right:
        case Key::Down:
        case Key::PageDown:
            return turnToPage(currentPage + 1);
        case Key::Home:
            return turnToPage(1);
        case Key::End:
            return turnToPage(pageCount);
        case Key::None:
            break;
    }
    return false;
}

bool LevelListPanel::onWheel(const engine::Vec2& steps) {
    // Down (towards the player) and right lead on; a touchpad's small steps add up to whole ones.
    wheelSteps += steps.x - steps.y;
    if (std::fabs(wheelSteps) < 1.0f) return false;
    const int delta = wheelSteps > 0.0f ? 1 : -1;
    // The surplus is dropped rather than carried over, and this happens even if turnToPage then
    // refuses.
    wheelSteps = 0.0f;
    return turnToPage(currentPage + delta);
}

// Slides to currentPage, which the caller must have set within 1 to pageCount; the page layer must
// exist, as the callers have checked.
void LevelListPanel::settle() {
    engine::Node* pages = getPages();
    // A new slide replaces the old one instead of running against it. Two quick key presses
    // therefore glide straight to the second target.
    pages->stopAllActions();
    engine::Weak<LevelListPanel> self(this);
    pages->runAction(engine::Sequence::create(
        engine::EaseAction::create(
            engine::EaseKind::ExponentialOut,
            engine::MoveTo::create(kSlideTime, {getPageX(currentPage), Utils::getDisplayHeight() / 2})),
        engine::CallFunc::create([self] {
            // Runs only if the slide completes, so a touch that cuts it short refreshes the dots
            // itself.
            if (LevelListPanel* list = self.get()) list->updatePageIndicator();
        })));
}
