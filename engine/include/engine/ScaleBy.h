#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Multiplies the node's scale at the start by a factor (uniform or per axis) over the duration.
class ScaleBy : public ActionInterval {
  public:
    static Ref<ScaleBy> create(float duration, float factor);
    static Ref<ScaleBy> create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    ScaleBy(float duration, float fx, float fy) : ActionInterval(duration), factorX_(fx), factorY_(fy) {}

  private:
    float startX_ = 1.0f, startY_ = 1.0f;
    float factorX_, factorY_;
};

}  // namespace engine
