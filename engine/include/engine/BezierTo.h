#pragma once

#include "engine/ActionInterval.h"
#include "engine/Math.h"

namespace engine {

// Moves the node along a cubic Bezier curve from its position at the start, through two control
// points, to an end point (all in the parent's space, absolute).
class BezierTo : public ActionInterval {
  public:
    static Ref<BezierTo> create(float duration, const Vec2& control1, const Vec2& control2, const Vec2& end);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    BezierTo(float duration, const Vec2& c1, const Vec2& c2, const Vec2& end)
        : ActionInterval(duration), control1_(c1), control2_(c2), end_(end) {}

  private:
    Vec2 start_;
    Vec2 control1_;
    Vec2 control2_;
    Vec2 end_;
};

}  // namespace engine
