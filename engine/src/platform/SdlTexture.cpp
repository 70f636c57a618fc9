/*
 * Owns an SDL texture and gives it a fresh look number whenever its picture or sampling changes,
 * so frames can be compared by number.
 */
#include "SdlTexture.h"

namespace engine {

namespace {
uint64_t lastLook = 0;  // textures live on the main thread only
}  // namespace

void SdlTexture::renewLook() {
    // Counting starts at 1, which leaves 0 to the renderer's untextured draws.
    look_ = ++lastLook;
}

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height, std::shared_ptr<const bool> rendererAlive)
    : Texture(width, height), texture_(texture), rendererAlive_(std::move(rendererAlive)) {
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    renewLook();
}

void SdlTexture::replace(SDL_Texture* texture) {
    // A null texture leaves the present one in use.
    if (!texture) return;
    if (texture_ && rendererAlive_ && *rendererAlive_) SDL_DestroyTexture(texture_);
    texture_ = texture;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    // Scale mode belongs to the SDL texture, so the new one needs the smoothing set again.
    SDL_SetTextureScaleMode(texture_, isSmooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    renewLook();
}

SdlTexture::~SdlTexture() {
    if (texture_ && rendererAlive_ && *rendererAlive_) SDL_DestroyTexture(texture_);
}

void SdlTexture::setSmooth(bool smooth) {
    Texture::setSmooth(smooth);
    renewLook();
    if (!rendererAlive_ || !*rendererAlive_) return;
    SDL_SetTextureScaleMode(texture_, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

}  // namespace engine
