#pragma once

#include <vector>

#include "engine/Ref.h"

namespace engine {

// Holds objects until the end of the frame (Director::step drains it): a created object that is
// attached or held by then lives on, the rest are freed.
class AutoreleasePool {
  public:
    static AutoreleasePool& shared();

    // Keeps `object` alive until the next drain.
    void add(Object* object);
    // Lets go of everything held (objects added while draining wait for the next drain).
    void drain();
    size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref<Object>> objects_;
};

}  // namespace engine
