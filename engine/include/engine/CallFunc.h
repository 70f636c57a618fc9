#pragma once

#include <functional>

#include "engine/ActionInterval.h"

namespace engine {

// Calls a function once, on its first step (an instant action).
class CallFunc : public ActionInterval {
  public:
    static Ref<CallFunc> create(std::function<void()> fn);

    void update(float t) override;

  protected:
    explicit CallFunc(std::function<void()> fn) : ActionInterval(0.0f), fn_(std::move(fn)) {}

  private:
    std::function<void()> fn_;
};

}  // namespace engine
