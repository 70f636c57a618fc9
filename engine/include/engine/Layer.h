#pragma once

#include "engine/Node.h"

namespace engine {

// A plain container the size of the visible area. Anchor (0.5, 0.5), ignored for positioning by
// default (its bottom-left corner sits at its position); call setAnchorIgnored(false) to honour it.
class Layer : public Node {
  public:
    static Ref<Layer> create();

  protected:
    Layer();
};

}  // namespace engine
