#pragma once

#include <vector>

#include "engine/ActionInterval.h"

namespace engine {

// Runs its actions together; the duration is the longest of theirs. Each child is stopped when it
// ends, the rest carry on.
class Spawn : public ActionInterval {
  public:
    static Ref<Spawn> create(std::vector<Ref<ActionInterval>> actions);
    template <class... A>
    static Ref<Spawn> create(const Ref<A>&... actions) {
        return create(std::vector<Ref<ActionInterval>>{Ref<ActionInterval>(actions)...});
    }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

  protected:
    Spawn(std::vector<Ref<ActionInterval>> actions, float duration);

  private:
    std::vector<Ref<ActionInterval>> actions_;
    std::vector<bool> finished_;
};

}  // namespace engine
