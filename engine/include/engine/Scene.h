#pragma once

#include "engine/Node.h"

namespace engine {

// The root of a tree shown by the Director. Anchor ignored; content size = the visible size.
class Scene : public Node {
  public:
    static Ref<Scene> create();

  protected:
    Scene();
};

}  // namespace engine
