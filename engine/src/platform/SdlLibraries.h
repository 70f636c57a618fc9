#pragma once

namespace engine {

// Starts SDL_image and SDL_ttf once per process (both back ends need them); false after one log line.
bool startSdlLibraries();

}  // namespace engine
