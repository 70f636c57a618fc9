/*
 * Lays out a title, an offer line and three buttons on a dialog frame, slides them in, and turns
 * the player's answer into either a rewarded video or the level failed dialog. build() prepares
 * everything once; onShow() then starts the sound, the touch handling and the entry. Two of the
 * buttons share onClose(), the third leads to onWatchAD(), and both handlers finish with onHide().
 * The loss is declared through the parent play field, so the banner has to sit on one for that
 * dialog to appear.
 */
#include "ui/OutOfMoveBanner.h"

#include "Common/FindUtils.h"
#include "Common/LanUtils.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseAction.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "select/MenuButton.h"
#include "shell/CommonAd.h"
#include "ui/StageControl.h"

namespace {
constexpr float kTitleY = 459.0f;
constexpr float kTitleSize = 68.0f;
constexpr engine::Color3B kTitleColour{255, 213, 100};
constexpr float kMenuY = 279.0f;
constexpr float kOfferY = 342.0f;
constexpr float kOfferSize = 40.0f;
constexpr float kOfferWrap = 860.0f;
constexpr int kZItem = 200;
constexpr float kWatchPulseTime = 0.5f;
constexpr float kWaitBeforeIn = 0.5f;
constexpr float kSlideInTime = 1.0f;
constexpr float kRestTime = 2.0f;
constexpr float kSlideOutTime = 0.5f;
}  // namespace

OutOfMoveBanner::OutOfMoveBanner() = default;

engine::Ref<OutOfMoveBanner> OutOfMoveBanner::create() {
    engine::Ref<OutOfMoveBanner> banner(new OutOfMoveBanner());
    banner->build();
    banner->autorelease();
    return banner;
}

void OutOfMoveBanner::build() {
    // The frame has to be built first: the content layer it is laid out on is measured on the next
    // line.
    buildFrame(FindUtils::getDialogBanner());
    const float centreX = getContent()->contentSize().width / 2;

    auto title = makeLabel(LanUtils::getInstance()->getLocalString("OUT_OF_MOVE"), kTitleSize);
    title->setColor(kTitleColour);
    addLabel(title, {centreX, kTitleY}, kZItem);

    // What watching gives, in the host's own number when it tells one.
    LanUtils* texts = LanUtils::getInstance();
    // A count of 0 or less selects the text without a number; a count of 5 is formatted into the
    // other one.
    const int moves = CommonAd::rewardedVideoMoves();
    auto offer = makeLabel(moves > 0 ? texts->formatLocalString("VIDEO_FOR_MOVES", moves)
                                     : texts->getLocalString("VIDEO_FOR_MORE_MOVES"),
                           kOfferSize, kOfferWrap);
    addLabel(offer, {centreX, kOfferY}, kZItem, kTagOffer);

    engine::Menu* menu = addMenu({centreX, kMenuY}, kTagBannerMenu);
    // One callback serves both the close and the give-up button, so the two cannot drift apart.
    auto close = [this](engine::MenuItem* sender) { onClose(sender); };
    auto closeButton = FindUtils::getBtnClose();
    closeButton->setCallback(close);
    addButton(menu, closeButton, {441.0f, 185.0f});
    auto giveUp = FindUtils::getBtnQuitGame();
    giveUp->setCallback(close);
    addButton(menu, giveUp, {-150.0f, -79.0f}, {1.0f, 0.5f});
    auto watch = FindUtils::getBtnWatch();
    watch->setCallback([this](engine::MenuItem* sender) { onWatchAD(sender); });
    addButton(menu, watch, {200.0f, -79.0f});
    // Grows to 1.1 and shrinks back to 1.0, half a second each way, so one pulse takes a second
    // and repeats without end.
    watch->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kWatchPulseTime, 1.1f), engine::ScaleTo::create(kWatchPulseTime, 1.0f))));
}

engine::Menu* OutOfMoveBanner::getBannerMenu() const {
    engine::Layer* content = getContent();
    return content ? content->childByTag<engine::Menu>(kTagBannerMenu) : nullptr;
}

void OutOfMoveBanner::onShow() {
    SoundUtils::playGameFail();
    SoundUtils::stopBgm();
    addTouchEvent();
    getDimmer()->setVisible(true);

    engine::Layer* content = getContent();
    // Starts centred horizontally, 558 units below the bottom edge. The sequence waits 0.5 s,
    // slides for 1 s and rests for 2 s, 3.5 s in all.
    content->setPosition({Utils::getDisplayWidth() / 2, -kOffscreen});
    content->runAction(engine::Sequence::create(
        engine::DelayTime::create(kWaitBeforeIn),
        engine::EaseAction::create(engine::EaseKind::ExponentialOut,
                                   engine::MoveTo::create(kSlideInTime, Utils::getScreenCenter())),
        engine::DelayTime::create(kRestTime)));
}

void OutOfMoveBanner::onWatchAD(engine::MenuItem* sender) {
    holdUntilFrameEnd();
    SoundUtils::playClick();
    // Turns true only when a video is ready and the request to show it succeeds. Not ready, or
    // ready but refused, both leave it false and lead to the fail dialog.
    bool videoAsked = false;
    if (CommonAd::isRewardedVideoReady()) videoAsked = CommonAd::showFullScreenAd(AD_REWARDED_VIDEO);
    // Also when the video stopped being ready between the two questions: the player must never be
    // left without the banner and without a dialog.
    if (!videoAsked) showFailDialog();
    onHide();
}

void OutOfMoveBanner::onClose(engine::MenuItem* sender) {
    holdUntilFrameEnd();
    SoundUtils::playClick();
    // One answer per banner: a second tap during the slide-out must not declare the loss twice.
    if (engine::Menu* menu = getBannerMenu()) menu->setEnabled(false);
    engine::Layer* content = getContent();
    // A tap may come while the entry is still running; without this, two moves would set the
    // position at once.
    content->stopAllActions();
    // Ends 558 units above the top edge: on a display 1000 units high the target y is 1558. The
    // callback is the last step, so the loss is declared only after the 0.5 s slide.
    content->runAction(engine::Sequence::create(
        engine::EaseAction::create(
            engine::EaseKind::ExponentialIn,
            engine::MoveTo::create(kSlideOutTime,
                                   {Utils::getDisplayWidth() / 2, Utils::getDisplayHeight() + kOffscreen})),
        engine::CallFunc::create([this] {
            // Must come before onHide(), because the play field is looked up through the banner's
            // parent.
            showFailDialog();
            onHide();
        })));
}

void OutOfMoveBanner::showFailDialog() {
    StageControl* stage = stageParent();
    if (!stage) {
        engine::log("OutOfMoveBanner: not over a play field, no level failed dialog to show");
        return;
    }
    stage->showLevelFailed();
}
