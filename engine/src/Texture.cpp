/*
 * Switches a texture's smoothing flag, asking for a redraw only on change.
 */
#include "engine/Texture.h"

#include "engine/Director.h"

namespace engine {

void Texture::setSmooth(bool smooth) {
    if (smooth_ == smooth) return;
    smooth_ = smooth;
    Director::shared().setNeedsRedraw();
}

}  // namespace engine
