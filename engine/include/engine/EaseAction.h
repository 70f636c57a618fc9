#pragma once

#include "engine/ActionInterval.h"
#include "engine/Easing.h"

namespace engine {

// Wraps an interval action and reshapes its progress with an easing curve (same duration).
class EaseAction : public ActionInterval {
  public:
    static Ref<EaseAction> create(EaseKind kind, const Ref<ActionInterval>& action);
    // Elastic curves with their own period (others ignore it).
    static Ref<EaseAction> create(EaseKind kind, const Ref<ActionInterval>& action, float period);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    EaseKind kind() const { return kind_; }
    ActionInterval* inner() const { return inner_.get(); }

  protected:
    EaseAction(EaseKind kind, const Ref<ActionInterval>& action, float period);

  private:
    EaseKind kind_;
    Ref<ActionInterval> inner_;
    float period_;
};

}  // namespace engine
