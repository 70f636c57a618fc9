/*
 * Once per frame, walks its children and lets the trails among them pull their streaks along.
 * create() returns the panel with this schedule already running.
 */
#include "ui/MotionPanel.h"

#include <vector>

#include "Common/Utils.h"
#include "ui/MotionEffect.h"

namespace {
constexpr const char* kUpdateKey = "updateMotion";
}

MotionPanel::MotionPanel() = default;

engine::Ref<MotionPanel> MotionPanel::create() {
    engine::Ref<MotionPanel> panel(new MotionPanel());
    panel->init();
    panel->autorelease();
    return panel;
}

bool MotionPanel::init() {
    setContentSize(engine::Size(Utils::getDisplayWidth(), Utils::getDisplayHeight()));
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setAnchorIgnored(false);
    setPosition(Utils::getScreenCenter());
    startSchedule();
    return true;
}

void MotionPanel::startSchedule() {
    // Clearing first leaves a single per-frame update however often this is called.
    unscheduleAll();
    scheduleEveryFrame(kUpdateKey, [this](float dt) { updateMotion(dt); });
}

void MotionPanel::stopSchedule() {
    unscheduleAll();
}

void MotionPanel::addMotion(MotionEffect* effect) {
    // A null effect is ignored.
    if (effect) addChild(engine::Ref<engine::Node>(effect));
}

void MotionPanel::updateMotion(float dt) {
    // A copy: a trail may remove itself while the panel walks its children.
    const std::vector<engine::Ref<engine::Node>> trails = children();
    for (const auto& node : trails) {
        // Children of another type fail the cast and are skipped, so the panel may hold other
        // nodes too.
        if (auto* effect = dynamic_cast<MotionEffect*>(node.get())) effect->updateEffect(dt);
    }
}
