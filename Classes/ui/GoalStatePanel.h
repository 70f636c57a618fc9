#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"

// How far each goal of a level got, in the result dialogs: each pair's icon over "collected/needed",
// red while short of the goal and with a tick once it is met. Content size 700 x 280, placed by its
// centre; rebuilt at every call.
class GoalStatePanel : public engine::Layer {
  public:
    static constexpr int kZTick = 1;

    // A new, empty panel.
    static engine::Ref<GoalStatePanel> create();

    // Shows the goal of a level, read from a fresh copy of its level record, against the counters
    // of the goal display (one per pair, as CollectionPanel::getCollectList gives them).
    void setState(int level, const std::vector<int>& collectList);
    // The same for a goal given as (code, count) pairs.
    void setPairsState(const std::vector<int>& pairs, const std::vector<int>& collectList);

  protected:
    GoalStatePanel();
};
