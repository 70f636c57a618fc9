/*
 * Plays out the end of a won level. build lays out the frame, labels, goal state and buttons once,
 * and onShow later finds the changing parts by tag and fills them in. onShow also saves the result
 * and starts the timed part: each earned star runs its own delayed sequence that ends in playStar,
 * and a separate one ends in showInterstitial. Both buttons lead to onContinue, which shuts the
 * play field down, closes the dialog and opens the map.
 */
#include "ui/LevelCompleteDialog.h"

#include "Common/FindUtils.h"
#include "Common/LanUtils.h"
#include "Common/SoundUtils.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseAction.h"
#include "engine/ParticleSystem.h"
#include "engine/RemoveSelf.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "select/MenuButton.h"
#include "shell/CommonAd.h"
#include "shell/UserData.h"
#include "ui/GoalStatePanel.h"
#include "ui/SceneSwitch.h"
#include "ui/StageControl.h"

namespace {
constexpr float kCentreX = 469.0f;
constexpr float kTitleY = 1305.0f;
constexpr float kTitleSize = 62.0f;
constexpr float kGoalStateY = 494.0f;
constexpr float kMenuY = 702.0f;
constexpr float kScoreY = 766.0f;
constexpr float kScoreSize = 52.0f;
constexpr float kScoreWrap = 844.2f;
constexpr int kZItem = 200;
constexpr int kZScore = 600;

constexpr float kStarDropScale = 3.0f;
constexpr float kStarDropTime = 0.3f;
constexpr float kSparkleLife = 2.0f;
constexpr float kShakeScale = 0.95f;
constexpr float kShakeTime = 0.05f;
}  // namespace

LevelCompleteDialog::LevelCompleteDialog() = default;

engine::Ref<LevelCompleteDialog> LevelCompleteDialog::create() {
    engine::Ref<LevelCompleteDialog> dialog(new LevelCompleteDialog());
    dialog->build();
    dialog->autorelease();
    return dialog;
}

void LevelCompleteDialog::build() {
    buildFrame(FindUtils::getDialogGame());
    addLabel(makeLabel("", kTitleSize), {kCentreX, kTitleY}, kZItem, kTagTitle);
    addStarRow();

    auto goals = GoalStatePanel::create();
    goals->setPosition({kCentreX, kGoalStateY});
    getContent()->addChild(goals, kZItem, kTagGoalState);

    engine::Menu* menu = addMenu({kCentreX, kMenuY});
    // Both buttons share this callback, so the close button also leaves for the map and does not
    // return to the finished board.
    auto onTap = [this](engine::MenuItem* sender) { onContinue(sender); };
    auto close = FindUtils::getBtnClose();
    close->setCallback(onTap);
    addButton(menu, close, {441.0f, 608.0f});
    auto next = FindUtils::getBtnNext();
    next->setCallback(onTap);
    addButton(menu, next, {0.0f, -540.0f});

    // This text is a placeholder that onShow replaces with the real score.
    addLabel(makeLabel("Score: 8888", kScoreSize, kScoreWrap), {kCentreX, kScoreY}, kZScore, kTagScore);
}

// Star k starts at 0.5 + 0.3 * (k - 1) seconds and needs 0.3 to land. Three stars: the last starts
// at 1.1 and lands at 1.4, and the result is 0.6 + 1.3 = 1.9. The numbers repeat the delays in
// onShow and kStarDropTime, so they have to change together.
float LevelCompleteDialog::interstitialDelay(int stars) {
    // Half a second after the last star has landed (1.0 s without a star).
    return 0.3f * static_cast<float>(stars - 1) + 0.5f + 0.3f + 0.5f;
}

void LevelCompleteDialog::onShow(int levelNumber, int stars, int score, const std::vector<int>& collectList) {
    SoundUtils::playSuccess();
    addTouchEvent();
    level = levelNumber;

    UserData* profile = UserData::sharedUserData();
    const StageControl* stage = stageParent();
    // Without a stage the result is saved too; only a stage that does not keep results skips the
    // profile, and then the win never counts as a first completion.
    if (!stage || stage->keepsResults()) {
        // Asked before the result is saved: a level without a record has never been completed.
        firstCompletion = profile->getRatingForLevel(level) < 0;
        profile->setRatingForLevel(level, score, stars);
    } else {
        firstCompletion = false;
    }

    LanUtils* texts = LanUtils::getInstance();
    if (auto* title = getContent()->childByTag<engine::Label>(kTagTitle)) {
        title->setString(texts->formatLocalString("LEVEL_DONE", level));
    }
    if (auto* goals = getContent()->childByTag<GoalStatePanel>(kTagGoalState)) {
        // The stage's own pairs are preferred because the counters were collected against them;
        // the level record is used when there is no stage.
        if (stage) {
            goals->setPairsState(stage->goalPairs(), collectList);
        } else {
            goals->setState(level, collectList);
        }
    }
    if (auto* scoreLabel = getContent()->childByTag<engine::Label>(kTagScore)) {
        scoreLabel->setString(texts->formatLocalString("SCORE", score));
    }

    // All three stars are hidden first, so showStar reveals just the earned ones: with two stars,
    // the first comes at 0.5 s, the second at 0.8 s, and the third stays hidden.
    for (int k = 1; k <= 3; ++k) {
        if (engine::Sprite* star = getEarnedStar(k)) star->setVisible(false);
    }
    if (stars > 0) showStar(1, 0.5f);
    if (stars > 1) showStar(2, 0.8f);
    if (stars > 2) showStar(3, 1.1f);

    runAction(engine::Sequence::create(engine::DelayTime::create(interstitialDelay(stars)),
                                       engine::CallFunc::create([this] { showInterstitial(); })));
    popIn();
}

void LevelCompleteDialog::showStar(int k, float delay) {
    engine::Sprite* star = getEarnedStar(k);
    if (!star) return;
    star->setVisible(true);
    // Zero scale keeps the star unseen during its delay although it is already visible. The
    // zero-length ScaleTo then jumps it to three times its size, from where it drops to normal.
    star->setScale(0.0f);
    star->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::ScaleTo::create(0.0f, kStarDropScale),
        engine::EaseAction::create(engine::EaseKind::ExponentialIn,
                                   engine::ScaleTo::create(kStarDropTime, 1.0f)),
        engine::CallFunc::create([this, k] { playStar(k); })));
}

void LevelCompleteDialog::playStar(int k) {
    SoundUtils::playStarLight();
    engine::Sprite* star = getEarnedStar(k);
    engine::Layer* content = getContent();
    if (!star || !content) return;

    auto sparkle = engine::ParticleSystem::create(kStarParticle);
    sparkle->setAnchorPoint({0.5f, 0.5f});
    sparkle->setPosition(star->position());
    // One above the star, so the sparkle draws over it. The same number also serves as the
    // sparkle's tag.
    const int sparkleOrder = star->localZOrder() + 1;
    content->addChild(sparkle, sparkleOrder, sparkleOrder);
    sparkle->runAction(
        engine::Sequence::create(engine::DelayTime::create(kSparkleLife), engine::RemoveSelf::create()));

    // The shake ends at exactly 1.0, so several stars landing in turn do not leave the panel
    // smaller.
    content->runAction(engine::Sequence::create(engine::ScaleTo::create(kShakeTime, kShakeScale),
                                                engine::ScaleTo::create(kShakeTime, 1.0f)));
}

void LevelCompleteDialog::showInterstitial() {
    // The banner ad is hidden only when the full-screen call reports true; otherwise it stays as
    // it was.
    if (CommonAd::showFullScreenAd()) CommonAd::hideBannerAd();
}

void LevelCompleteDialog::onContinue(engine::MenuItem* sender) {
    // The hold comes first because level and firstCompletion are still read after onHide.
    holdUntilFrameEnd();
    SoundUtils::playClick();
    // The stage is looked up and shut down before the dialog closes, while it can still be reached
    // as the dialog's parent.
    if (StageControl* stage = stageParent()) stage->onHide();
    onHide();
    SceneSwitch::showMap(level, firstCompletion);
}

void LevelCompleteDialog::onHide() {
    DialogBase::onHide();
}
