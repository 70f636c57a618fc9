/*
 * Builds the common frame of dialogs, opens and closes it, and blocks touches to what lies
 * beneath. buildFrame() comes first: it creates the dimmer and the content layer, and menus,
 * labels and stars are then added to that content. The parts are found again by tag instead of
 * being stored, so the tags must stay distinct among the children of one node. popIn() animates
 * the content alone, addTouchEvent() starts the blocking, and onHide() undoes it and detaches the
 * dialog.
 */
#include "ui/DialogBase.h"

#include "Common/FindUtils.h"
#include "Common/Utils.h"
#include "engine/EaseAction.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "ui/StageControl.h"

namespace {
constexpr float kPopOvershootScale = 1.3f;
constexpr float kPopGrowTime = 0.1f;
constexpr float kPopSettleTime = 0.3f;

constexpr int kTagEarnedStarBase = 20000;
constexpr int kZStarSlot = 200;
// Above the slots (200) and the menu (700), so an earned star covers its dark slot.
constexpr int kZEarnedStar = 701;
constexpr float kPanelCentreX = 469.0f;
}  // namespace

DialogBase::DialogBase() = default;

void DialogBase::buildFrame(const engine::Ref<engine::Sprite>& panel) {
    const float width = Utils::getDisplayWidth();
    const float height = Utils::getDisplayHeight();
    const engine::Vec2 centre = Utils::getScreenCenter();

    setContentSize({width, height});
    // The anchor has to count in placing, or setting the layer's position to the screen centre
    // would not centre it.
    setAnchorIgnored(false);
    setAnchorPoint({0.5f, 0.5f});
    setPosition(centre);

    auto dimmer = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimmerAlpha), width, height);
    dimmer->setAnchorIgnored(false);
    dimmer->setAnchorPoint({0.5f, 0.5f});
    dimmer->setPosition(centre);
    dimmer->setCoversView(true);
    addChild(dimmer, kZDimmer, kTagDimmer);

    auto content = engine::Layer::create();
    engine::Size panelSize;
    if (panel) {
        // The content takes the panel's size as drawn: a 400 wide picture at scale 0.5 gives 200.
        // Positions inside the content are therefore in screen-size units, not picture pixels.
        panelSize = {panel->contentSize().width * panel->scaleX(),
                     panel->contentSize().height * panel->scaleY()};
    }
    content->setContentSize(panelSize);
    content->setAnchorIgnored(false);
    content->setAnchorPoint({0.5f, 0.5f});
    content->setPosition(centre);
    if (panel) {
        panel->setAnchorPoint({0.5f, 0.5f});
        // The middle of the content, so the panel fills it exactly and child positions count from
        // the panel's lower left corner.
        panel->setPosition({panelSize.width / 2, panelSize.height / 2});
        content->addChild(panel, 0);
    }
    addChild(content, kZContent, kTagContent);
}

// Needs buildFrame() to have run, since the content is used without a test. The returned pointer
// does not own the menu; the content layer holds it.
engine::Menu* DialogBase::addMenu(const engine::Vec2& position, int tag) {
    auto menu = engine::Menu::create();
    menu->setPosition(position);
    getContent()->addChild(menu, kZMenu, tag);
    return menu.get();
}

void DialogBase::addButton(engine::Menu* menu, const engine::Ref<engine::MenuItem>& button,
                           const engine::Vec2& position, const engine::Vec2& anchor) {
    // A missing menu or button is skipped quietly, so the dialog still opens without it.
    if (!menu || !button) return;
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    menu->addItem(button);
}

engine::Ref<engine::Label> DialogBase::makeLabel(const std::string& text, float size, float wrapWidth) {
    auto label =
        engine::Label::createWithTTF(text, Utils::getFontEmbed(), size, wrapWidth, engine::TextAlign::Center);
    FindUtils::addStrokeForLabel(label.get());
    return label;
}

// Like addMenu(), this needs the content layer to exist and returns a pointer that the caller does
// not own.
engine::Label* DialogBase::addLabel(const engine::Ref<engine::Label>& label, const engine::Vec2& position,
                                    int z, int tag, const engine::Vec2& anchor) {
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    getContent()->addChild(label, z, tag);
    return label.get();
}

void DialogBase::addStarRow() {
    engine::Layer* content = getContent();
    // Middle, left, right: the side stars sit lower and lean outwards.
    for (int k = 1; k <= 3; ++k) {
        auto slot = FindUtils::getStar(1, true);
        auto star = FindUtils::getStar(1, false);
        const float starWidth = slot->contentSize().width;
        engine::Vec2 position{kPanelCentreX, 1054.0f};
        float rotation = 0.0f;
        if (k == 1) {
            // With a star 200 wide the side stars are centred at x 469 - 210 = 259 and 469 + 210 =
            // 679, both 150 below the middle one.
            position = {kPanelCentreX - starWidth - 10.0f, 904.0f};
            rotation = -30.0f;
        } else if (k == 3) {
            position = {kPanelCentreX + starWidth + 10.0f, 904.0f};
            rotation = 30.0f;
        }
        slot->setAnchorPoint({0.5f, 0.5f});
        slot->setPosition(position);
        slot->setRotation(rotation);
        content->addChild(slot, kZStarSlot);

        star->setAnchorPoint({0.5f, 0.5f});
        // Same place and turn as the slot, so showing the star fills the slot exactly.
        star->setPosition(position);
        star->setRotation(rotation);
        star->setVisible(false);
        // Only earned stars get a tag, since getEarnedStar() looks them up by k; the slots never
        // change after this.
        content->addChild(star, kZEarnedStar, kTagEarnedStarBase + k);
    }
}

engine::Sprite* DialogBase::getEarnedStar(int k) const {
    engine::Layer* content = getContent();
    // Also nullptr when addStarRow() was not called, so callers must test the result.
    return content ? content->childByTag<engine::Sprite>(kTagEarnedStarBase + k) : nullptr;
}

// The dimmer appears at once and is not scaled. Without a content layer there is nothing to
// animate.
void DialogBase::popIn() {
    if (auto* dimmer = getDimmer()) dimmer->setVisible(true);
    engine::Layer* content = getContent();
    if (!content) return;
    // Set before the action starts, so the content does not show at full size first.
    content->setScale(0.0f);
    content->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kPopGrowTime, kPopOvershootScale),
                                 engine::EaseAction::create(engine::EaseKind::BackOut,
                                                            engine::ScaleTo::create(kPopSettleTime, 1.0f))));
}

void DialogBase::addTouchEvent() {
    // A second registration would replace the only reference kept here, and removeTouchEvent()
    // could then no longer unregister the first listener.
    if (touchListener) return;
    touchListener = engine::TouchListener::create();
    touchListener->setSwallowTouches(true);
    // Claims every touch; moves and ends do nothing.
    touchListener->onBegan = [](const engine::Touch&) { return true; };
    touchListener->onMoved = [](const engine::Touch&) {};
    touchListener->onEnded = [](const engine::Touch&) {};
    // Hides a hovering mouse from the buttons beneath as well.
    touchListener->onHover = [](const engine::Vec2&, bool) { return true; };
    addTouchListener(touchListener);
}

void DialogBase::removeTouchEvent() {
    if (!touchListener) return;
    removeTouchListener(touchListener.get());
    // Clearing the reference makes hasTouchListener() false and lets addTouchEvent() register
    // again.
    touchListener = nullptr;
}

// The order matters: the dialog is held first, because leaving the parent may drop the last
// reference to it while this method is still running. Removal comes last, after the actions and
// the listener are gone.
void DialogBase::onHide() {
    holdUntilFrameEnd();
    stopAllActions();
    removeTouchEvent();
    removeFromParent(true);
}

void DialogBase::holdUntilFrameEnd() {
    autorelease();
}

engine::LayerColor* DialogBase::getDimmer() const {
    return childByTag<engine::LayerColor>(kTagDimmer);
}

engine::Layer* DialogBase::getContent() const {
    return childByTag<engine::Layer>(kTagContent);
}

// Finds only a menu added under kTagMenu; one given another tag in addMenu() has to be looked up
// by that tag.
engine::Menu* DialogBase::getMenu() const {
    engine::Layer* content = getContent();
    return content ? content->childByTag<engine::Menu>(kTagMenu) : nullptr;
}

// The cast gives nullptr both for a dialog without a parent and for a parent of another type.
StageControl* DialogBase::stageParent() const {
    return dynamic_cast<StageControl*>(parent());
}
