#pragma once

#include "engine/Math.h"

namespace engine {

// One finger on the screen, in design coordinates (origin bottom-left).
class Touch {
  public:
    Touch() = default;
    Touch(int id, const Vec2& location)
        : id_(id), location_(location), previous_(location), start_(location) {}

    int id() const { return id_; }
    // Where the finger is now.
    const Vec2& location() const { return location_; }
    // Where it was at the previous event.
    const Vec2& previousLocation() const { return previous_; }
    // Where it went down.
    const Vec2& startLocation() const { return start_; }
    // Movement since the previous event.
    Vec2 delta() const { return location_ - previous_; }
    // Records a new location.
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

  private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
