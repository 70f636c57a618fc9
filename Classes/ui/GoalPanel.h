#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"

// A level's goal before play: each (code, count) pair as a goal icon over a slowly turning burst,
// with the count under it. Content size 700 x 280, placed by its centre; rebuilt at every call.
class GoalPanel : public engine::Layer {
  public:
    // A new, empty panel.
    static engine::Ref<GoalPanel> create();

    // Shows the goal of a level, read from a fresh copy of its level record.
    void setLevel(int level);
    // Shows a goal given as (code, count) pairs.
    void setPairs(const std::vector<int>& pairs);

  protected:
    GoalPanel();
};
