#include "SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/Log.h"

namespace engine {

bool startSdlLibraries() {
    static const bool started = [] {
        // The picture formats the game's assets use; others still load where SDL_image has them.
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            log("TEXT: the font library does not start (%s); no text is drawn", TTF_GetError());
            return false;
        }
        return true;
    }();
    return started;
}

}  // namespace engine
