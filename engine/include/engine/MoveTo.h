#pragma once

#include "engine/ActionInterval.h"
#include "engine/Math.h"

namespace engine {

// Moves the node from where it is at the start to a position.
class MoveTo : public ActionInterval {
  public:
    static Ref<MoveTo> create(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    MoveTo(float duration, const Vec2& position) : ActionInterval(duration), end_(position) {}

  private:
    Vec2 start_;
    Vec2 end_;
};

}  // namespace engine
