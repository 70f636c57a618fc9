#pragma once

#include <vector>

#include "engine/ActionInterval.h"

namespace engine {

// Runs its actions one after another; the duration is the sum of theirs. Time left over when one
// ends goes to the next in the same step, so nothing drifts. Each child is started when its turn
// comes and stopped when it ends (an instant child runs exactly once).
class Sequence : public ActionInterval {
  public:
    static Ref<Sequence> create(std::vector<Ref<ActionInterval>> actions);
    template <class... A>
    static Ref<Sequence> create(const Ref<A>&... actions) {
        return create(std::vector<Ref<ActionInterval>>{Ref<ActionInterval>(actions)...});
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    // Quiet while the child it is on is a plain wait, until that wait's end.
    float quietTime() const override;

  protected:
    explicit Sequence(std::vector<Ref<ActionInterval>> actions, float duration);

  private:
    std::vector<Ref<ActionInterval>> actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
    float currentStartTime_ = 0.0f;
};

}  // namespace engine
