#pragma once

#include "engine/ActionInterval.h"
#include "engine/Math.h"

namespace engine {

// Puts the node at a position (an instant action).
class Place : public ActionInterval {
  public:
    static Ref<Place> create(const Vec2& position);

    void update(float t) override;

  protected:
    explicit Place(const Vec2& position) : ActionInterval(0.0f), position_(position) {}

  private:
    Vec2 position_;
};

}  // namespace engine
