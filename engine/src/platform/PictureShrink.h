#pragma once

#include <SDL.h>

namespace engine {

// A copy of a decoded picture `divisor` times smaller on each side (rounded up), each pixel the
// average of its divisor x divisor block weighted by alpha, so transparent pixels lend no colour
// to the edges. The source is left alone; nullptr when SDL cannot convert or allocate.
SDL_Surface* shrinkPicture(SDL_Surface* source, int divisor);

}  // namespace engine
