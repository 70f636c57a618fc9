#pragma once

#include "engine/Math.h"

namespace engine {

// One corner of a drawn triangle: design-space position, texture coordinates (0..1, origin at
// the texture's top-left) and a colour that multiplies the texture (straight, not premultiplied).
struct Vertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

}  // namespace engine
