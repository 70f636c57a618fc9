/*
 * Builds a modal countdown card and runs it to one of its ends. create() lays out the whole node
 * tree before the card has a parent, then showOn() attaches it, starts claiming touches and starts
 * the timer. From there tick() and onClose() are the two ways to finish(), which tears the card
 * down and reports the result. onExit() covers removal from outside and reports nothing. The flag
 * ended_ and the callback onEnd_, emptied at the end, are what keep the report to one call.
 */
#include "shell/host/DemoAdCard.h"

#include <string>
#include <utility>

#include "Common/FindUtils.h"
#include "Common/LanUtils.h"
#include "Common/Utils.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "select/MenuButton.h"

namespace {
constexpr int kDimmerAlpha = 220;
constexpr float kPanelWidth = 860.0f;
constexpr float kPanelHeight = 1000.0f;
constexpr float kCloseInset = 70.0f;
constexpr float kTitleSize = 60.0f;
constexpr float kTitleWrap = 700.0f;  // clear of the close button in the corner
constexpr float kNoteSize = 40.0f;
constexpr float kCountdownSize = 180.0f;
constexpr float kNoteWrap = 760.0f;
const engine::Color4B kPanelColour(40, 46, 86, 255);
const engine::Color4B kTitleColour(255, 213, 100, 255);
const char* const kTickKey = "demo-ad-countdown";
}  // namespace

engine::Ref<DemoAdCard> DemoAdCard::create(Kind kind, int seconds, int rewardMoves, EndCallback onEnd) {
    engine::Ref<DemoAdCard> card(new DemoAdCard(kind, seconds, rewardMoves, std::move(onEnd)));
    // The layout reads kind_, secondsLeft_ and rewardMoves_, so it runs after the constructor has
    // brought them into range.
    card->build();
    card->autorelease();
    return card;
}

// Zero or negative seconds become 1, so the countdown starts above zero and ends through a tick.
// Negative moves become 0, which picks the heading without a number.
DemoAdCard::DemoAdCard(Kind kind, int seconds, int rewardMoves, EndCallback onEnd)
    : kind_(kind),
      secondsLeft_(seconds > 0 ? seconds : 1),
      rewardMoves_(rewardMoves > 0 ? rewardMoves : 0),
      onEnd_(std::move(onEnd)) {}

void DemoAdCard::build() {
    const float width = Utils::getDisplayWidth();
    const float height = Utils::getDisplayHeight();
    const engine::Vec2 centre = Utils::getScreenCenter();
    setContentSize({width, height});

    auto dimmer = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimmerAlpha), width, height);
    dimmer->setCoversView(true);
    addChild(dimmer, 0);

    auto panel = engine::LayerColor::create(kPanelColour, kPanelWidth, kPanelHeight);
    // The panel is placed by its lower left corner: with a centre x of 540 it starts at 540 - 430
    // = 110 and reaches 970.
    panel->setPosition({centre.x - kPanelWidth / 2, centre.y - kPanelHeight / 2});
    addChild(panel, 1);

    const bool video = kind_ == Kind::RewardedVideo;
    LanUtils* texts = LanUtils::getInstance();
    const std::string heading = !video             ? texts->getLocalString("AD_TITLE")
                                : rewardMoves_ > 0 ? texts->formatLocalString("VIDEO_FOR_MOVES", rewardMoves_)
                                                   : texts->getLocalString("VIDEO_FOR_MORE_MOVES");
    auto title = engine::Label::createWithTTF(heading, Utils::getFont(), kTitleSize, kTitleWrap,
                                              engine::TextAlign::Center);
    title->setTextColor(kTitleColour);
    FindUtils::addStrokeForLabel(title.get());
    title->setAnchorPoint({0.5f, 0.5f});
    // Children of the panel use its coordinates: the title is centred at y 1000 - 215 = 785, below
    // the close button's centre at 1000 - 70 = 930.
    title->setPosition({kPanelWidth / 2, kPanelHeight - 215.0f});
    panel->addChild(title, 1, kTagTitle);

    const std::string note = texts->getLocalString(video ? "VIDEO_KEEP_WATCHING" : "AD_CLOSE_ANY_TIME");
    auto noteLabel =
        engine::Label::createWithTTF(note, Utils::getFont(), kNoteSize, kNoteWrap, engine::TextAlign::Center);
    noteLabel->setAnchorPoint({0.5f, 0.5f});
    noteLabel->setPosition({kPanelWidth / 2, 230.0f});
    panel->addChild(noteLabel, 1);

    countdown_ = engine::Label::createWithTTF(std::to_string(secondsLeft_), Utils::getFont(), kCountdownSize,
                                              0.0f, engine::TextAlign::Center);
    FindUtils::addStrokeForLabel(countdown_.get());
    countdown_->setAnchorPoint({0.5f, 0.5f});
    countdown_->setPosition({kPanelWidth / 2, kPanelHeight / 2 + 40.0f});
    panel->addChild(countdown_, 1, kTagCountdown);

    auto close = FindUtils::getBtnClose();
    // A plain pointer is enough here: the button sits in the card's own tree, and finish() keeps
    // the card alive while this callback is still running.
    close->setCallback([this](engine::MenuItem*) { onClose(); });
    close->setAnchorPoint({0.5f, 0.5f});
    close->setPosition({kPanelWidth - kCloseInset, kPanelHeight - kCloseInset});
    auto menu = engine::Menu::create();
    menu->setPosition({0.0f, 0.0f});
    menu->addItem(close);
    close->setTag(kTagCloseButton);
    closeButton_ = close.get();
    panel->addChild(menu, 2);
}

engine::Node* DemoAdCard::closeButton() const {
    return closeButton_.get();
}

void DemoAdCard::showOn(engine::Node* parent) {
    // Without a parent neither the timer nor the listener starts, and the end callback is not
    // called.
    if (!parent) return;
    parent->addChild(engine::Ref<engine::Node>(this), kZCard, kTagCard);
    // Claims every touch, so nothing beneath the card is pressed; its own button is drawn above
    // the listener's node and is offered the touch first.
    touchListener_ = engine::TouchListener::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onBegan = [](const engine::Touch&) { return true; };
    touchListener_->onMoved = [](const engine::Touch&) {};
    touchListener_->onEnded = [](const engine::Touch&) {};
    touchListener_->onHover = [](const engine::Vec2&, bool) { return true; };
    addTouchListener(touchListener_);
    scheduleInterval(kTickKey, 1.0f, [this](float) { tick(); });
}

void DemoAdCard::tick() {
    if (ended_) return;
    // A card of 3 seconds shows 3, then 2, 1 and 0 on its ticks, and finishes as watched in the
    // same tick that reaches 0.
    secondsLeft_ = secondsLeft_ > 0 ? secondsLeft_ - 1 : 0;
    if (countdown_) countdown_->setString(std::to_string(secondsLeft_));
    if (secondsLeft_ == 0) finish(true);
}

void DemoAdCard::onClose() {
    // DesktopHost calls this too, when a video replaces an interstitial. Once the card has ended,
    // a late tap changes nothing.
    if (ended_) return;
    finish(false);
}

void DemoAdCard::finish(bool watched) {
    // Set before the teardown, so a tick or tap arriving during it is ignored.
    ended_ = true;
    // The card may be closed from inside its own menu's touch handling: keep it alive to the end
    // of the frame before it leaves its parent.
    autorelease();
    unschedule(kTickKey);
    if (touchListener_) {
        removeTouchListener(touchListener_.get());
        touchListener_ = nullptr;
    }
    // Leaving the parent can lead to onExit(), which clears onEnd_, so the callback is moved to a
    // local first and survives the removal.
    EndCallback onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    removeFromParent(true);
    // Called last, when the card is already detached and its timer stopped.
    if (onEnd) onEnd(watched);
}

void DemoAdCard::onExit() {
    // Taken away with its scene: the ad is simply gone, nothing is reported.
    ended_ = true;
    onEnd_ = nullptr;
    engine::Layer::onExit();
}
