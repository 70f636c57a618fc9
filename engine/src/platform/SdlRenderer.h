#pragma once

#include <SDL.h>

#include <vector>

#include "StencilMask.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

class SdlTexture;

// Draws the engine's triangles with SDL's renderer (accelerated in a window, software on an
// offscreen surface). Design coordinates are mapped to pixels by setView; draws that share a
// texture and a blend mode are gathered and sent to SDL_RenderGeometry together.
class SdlRenderer : public Renderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);

    // Maps design space to the surface: `scale` pixels per unit, `visibleOrigin` at the bottom-left
    // corner of a surface of `pixelSize` pixels.
    void setView(float scale, const Vec2& visibleOrigin, const Size& pixelSize);
    // Clears the surface to start a frame.
    void beginFrame(const Color4B& clearColor);
    // Sends everything gathered to SDL (before presenting or reading pixels).
    void flush();
    // Number of SDL geometry calls since the last beginFrame (for benchmarks).
    int geometryCalls() const { return geometryCalls_; }

    void drawTriangles(const Vertex* vertices, size_t vertexCount, const unsigned short* indices,
                       size_t indexCount, const Texture* texture, BlendMode blend) override;
    void beginStencil() override;
    void beginStencilContent() override;
    void endStencil() override;

  private:
    SDL_BlendMode sdlBlend(BlendMode blend);
    SDL_FPoint toPixels(const Vec2& design) const;
    void append(const SDL_Vertex& vertex);
    // Gives the triangles from `firstIndex` on whose texture is turned against the screen corners of
    // their own (software renderer only; see the source).
    void unshareTurnedTriangles(size_t firstIndex);

    SDL_Renderer* renderer_;
    bool software_ = false;
    float scale_ = 1.0f;
    Vec2 origin_;
    float pixelHeight_ = 0.0f;

    // The batch being gathered.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;

    SDL_BlendMode additive_;  // (one, one) where the renderer has it, else (source alpha, one)
    StencilMask mask_;
    std::vector<ClipVertex> clipped_;
    int geometryCalls_ = 0;
};

}  // namespace engine
