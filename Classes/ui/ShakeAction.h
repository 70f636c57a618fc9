#pragma once

#include "engine/ActionInterval.h"
#include "engine/Ref.h"

// Jitters its target around the position it had when the action started, with fresh random
// offsets every frame, and puts it back there at the end (or when stopped).
class ShakeAction : public engine::ActionInterval {
  public:
    // A shake of `duration` seconds with the same strength on both axes.
    static engine::Ref<ShakeAction> actionWithDuration(float duration, float strength);
    // A shake of `duration` seconds with its largest horizontal and vertical offsets.
    static engine::Ref<ShakeAction> actionWithDuration(float duration, float strengthX, float strengthY);

    // Sets the duration and the two strengths.
    bool initWithDuration(float duration, float strengthX, float strengthY);
    // Remembers the target's position, then starts.
    void startWithTarget(engine::Node* target) override;
    // Moves the target to a new random offset around its start position (t is not used).
    void update(float t) override;
    // Puts the target back at its start position, then stops.
    void stop() override;

    // A uniform value in [min, max) from the engine's seeded generator for looks.
    static float fgRangeRand(float min, float max);

    float getStrengthX() const { return strengthX; }
    float getStrengthY() const { return strengthY; }

  protected:
    explicit ShakeAction(float duration);

  private:
    float initialX = 0.0f;
    float initialY = 0.0f;
    float strengthX = 0.0f;
    float strengthY = 0.0f;
};
