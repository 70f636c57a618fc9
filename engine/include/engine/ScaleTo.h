#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Scales the node from its scale at the start to a scale (uniform or per axis).
class ScaleTo : public ActionInterval {
  public:
    static Ref<ScaleTo> create(float duration, float scale);
    static Ref<ScaleTo> create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}

  private:
    float startX_ = 1.0f, startY_ = 1.0f;
    float endX_, endY_;
};

}  // namespace engine
