/*
 * Keeps a running score against three thresholds and draws each star as a dark slot with a lit
 * sprite above it. reset() supplies the thresholds and has to run before a level's points are
 * added; addScore() then detects crossings and calls lightStar(). The visibility of the lit sprite
 * is the only record that a star was lit, so it stays lit until reset() even if the score drops,
 * while getStarCount() looks at the score alone.
 */
#include "ui/RatingPanel.h"

#include "Common/FindUtils.h"
#include "Common/SoundUtils.h"
#include "engine/DelayTime.h"
#include "engine/ParticleSystem.h"
#include "engine/RemoveSelf.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {
constexpr float kWidth = 240.0f;
constexpr float kHeight = 60.0f;
constexpr int kStarSet = 2;
constexpr int kZSlot = 0;
constexpr int kZStar = 1;
constexpr int kZParticle = 2;
constexpr float kParticleLife = 2.0f;
}  // namespace

RatingPanel::RatingPanel() = default;

engine::Ref<RatingPanel> RatingPanel::create() {
    engine::Ref<RatingPanel> panel(new RatingPanel());
    panel->build();
    panel->autorelease();
    return panel;
}

void RatingPanel::build() {
    setContentSize({kWidth, kHeight});
    setAnchorPoint({0.0f, 0.0f});
    for (int k = 1; k <= 3; ++k) {
        // Slot and star share one position; the centres lie at x 40, 120 and 200 across the width
        // of 240.
        auto slot = FindUtils::getStar(kStarSet, true);
        slot->setPosition(getStarPos(k));
        addChild(slot, kZSlot, getTagStarDark(k));
        auto star = FindUtils::getStar(kStarSet, false);
        star->setPosition(getStarPos(k));
        star->setVisible(false);
        addChild(star, kZStar, getTagStar(k));
    }
}

void RatingPanel::reset(int star1, int star2, int star3) {
    star1Score = star1;
    star2Score = star2;
    star3Score = star3;
    score = 0;
    for (int k = 1; k <= 3; ++k) {
        if (auto* star = childByTag(getTagStar(k))) star->setVisible(false);
        if (auto* slot = childByTag(getTagStarDark(k))) slot->setVisible(true);
    }
}

int RatingPanel::thresholdOf(int k) const {
    // Any k other than 1 and 2 gives the third threshold.
    return k == 1 ? star1Score : (k == 2 ? star2Score : star3Score);
}

void RatingPanel::addScore(int points) {
    const int oldScore = score;
    score += points;
    // One addition can light several stars. With thresholds 100, 200 and 300, going from 90 to 210
    // lights stars 1 and 2.
    for (int k = 1; k <= 3; ++k) {
        const int threshold = thresholdOf(k);
        // A star already shown is not lit again (a negative addition followed by a positive one
        // would otherwise cross the same threshold twice).
        if (oldScore < threshold && threshold <= score && !isStarLit(k)) lightStar(k);
    }
}

int RatingPanel::getStarCount() const {
    // Tested from the highest down, which relies on ascending thresholds.
    if (score >= star3Score) return 3;
    if (score >= star2Score) return 2;
    if (score >= star1Score) return 1;
    return 0;
}

bool RatingPanel::isStarLit(int k) const {
    auto* star = childByTag(getTagStar(k));
    return star && star->isVisible();
}

void RatingPanel::lightStar(int k) {
    SoundUtils::playStarLight();
    if (auto* star = childByTag(getTagStar(k))) star->setVisible(true);
    auto sparkle = engine::ParticleSystem::create(kStarParticle);
    sparkle->setAnchorPoint({0.5f, 0.5f});
    sparkle->setPosition(getStarPos(k));
    addChild(sparkle, kZParticle);
    // The sparkle removes itself, so finished ones do not pile up as children.
    sparkle->runAction(
        engine::Sequence::create(engine::DelayTime::create(kParticleLife), engine::RemoveSelf::create()));
}
