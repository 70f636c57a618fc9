#pragma once

#include <functional>

#include "engine/Action.h"
#include "engine/Ref.h"

// An action that never ends and hands every frame's time to a function: it puts work where the
// frame loop runs the animations, before the schedules.
class EveryFrameAction : public engine::Action {
  public:
    static engine::Ref<EveryFrameAction> create(std::function<void(float)> fn);

    void step(float dt) override { fn_(dt); }
    bool isDone() const override { return false; }

  private:
    explicit EveryFrameAction(std::function<void(float)> fn) : fn_(std::move(fn)) {}

    std::function<void(float)> fn_;
};
