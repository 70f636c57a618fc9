#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "engine/Texture.h"

namespace engine {

// A texture held by an SDL renderer (straight alpha). Frees the SDL texture with the object.
class SdlTexture : public Texture {
  public:
    // Takes over `texture` of a renderer; `rendererAlive` turns false when that renderer is gone
    // (SDL frees its textures with it, so they must not be freed again).
    SdlTexture(SDL_Texture* texture, int width, int height, std::shared_ptr<const bool> rendererAlive);
    ~SdlTexture() override;

    SDL_Texture* handle() const { return texture_; }
    // Changes whenever what the texture shows may change (a new picture, other sampling); never the
    // same for two textures, so a frame drawn with equal looks and corners is the same picture.
    uint64_t look() const { return look_; }
    // Takes over another SDL texture of the same picture (another resolution) in place of its own.
    void replace(SDL_Texture* texture);
    void setSmooth(bool smooth) override;

  private:
    // Gives the texture a new look.
    void renewLook();

    SDL_Texture* texture_;
    uint64_t look_ = 0;
    std::shared_ptr<const bool> rendererAlive_;
};

}  // namespace engine
