#pragma once

#include "engine/ActionInterval.h"
#include "engine/Layer.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class MotionStreak;
}

// A glowing trail: a small head sprite flies along the caller's action and a streak follows it.
// A screen-sized layer centred on the screen, so its coordinates are screen coordinates.
class MotionEffect : public engine::Layer {
  public:
    static constexpr int kTagStreak = 10001;
    static constexpr int kTagHead = 10002;

    // A new, empty trail.
    static engine::Ref<MotionEffect> create();

    // Creates the streak of a kind (0: the short wide-faded trail; anything else: the long one).
    void setMotionType(int kind, int value);
    // Starts the flight from `start` along `action`; a second call on the same trail does nothing.
    void startMotion(const engine::Vec2& start, const engine::Ref<engine::ActionInterval>& action);
    // The streak, or none before setMotionType.
    engine::MotionStreak* getMotionStreak() const;
    // Hides the head once the flight is over.
    void setComplete();
    // Removes the children and then the trail itself.
    void removeSelf();
    // Puts the streak at the head's current position.
    void updateEffect(float dt);

  protected:
    MotionEffect();
    bool init();
};
