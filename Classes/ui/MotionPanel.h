#pragma once

#include "engine/Layer.h"
#include "engine/Ref.h"

class MotionEffect;

// The play field's container of running trails; once per frame it moves every trail's streak.
// A screen-sized layer centred on the screen.
class MotionPanel : public engine::Layer {
  public:
    // A new panel; its frame schedule is already started.
    static engine::Ref<MotionPanel> create();

    // Drops any schedule of the panel, then updates the trails every frame.
    void startSchedule();
    // Drops every schedule of the panel.
    void stopSchedule();
    // Adds a trail.
    void addMotion(MotionEffect* effect);
    // Moves every trail's streak to its head, in child order.
    void updateMotion(float dt);

  protected:
    MotionPanel();
    bool init();
};
