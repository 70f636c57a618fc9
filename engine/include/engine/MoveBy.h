#pragma once

#include "engine/ActionInterval.h"
#include "engine/Math.h"

namespace engine {

// Moves the node by an offset from where it is at the start.
class MoveBy : public ActionInterval {
  public:
    static Ref<MoveBy> create(float duration, const Vec2& offset);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    MoveBy(float duration, const Vec2& offset) : ActionInterval(duration), offset_(offset) {}

  private:
    Vec2 start_;
    Vec2 offset_;
};

}  // namespace engine
