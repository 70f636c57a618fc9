#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Runs its action a number of times in a row (restarted each time); duration = times x inner's.
class Repeat : public ActionInterval {
  public:
    static Ref<Repeat> create(const Ref<ActionInterval>& action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

  protected:
    Repeat(const Ref<ActionInterval>& action, unsigned times);

  private:
    Ref<ActionInterval> inner_;
    unsigned times_;
    unsigned done_ = 0;
    bool innerRunning_ = false;
};

}  // namespace engine
