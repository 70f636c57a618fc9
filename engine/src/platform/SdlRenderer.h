#pragma once

#include <SDL.h>

#include <vector>

#include "FrameDamage.h"
#include "StencilMask.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

class SdlTexture;

// Draws the engine's triangles with SDL's renderer (accelerated in a window, software on an
// offscreen surface). Design coordinates are mapped to pixels by setView; draws that share a
// texture and a blend mode are gathered and sent to SDL_RenderGeometry together.
//
// Redrawing changes only (setRedrawsChangesOnly): the whole frame is gathered first and drawn at
// finishFrame, over the frame before it (which must still be on the render target), only inside
// the areas where its triangles differ from that frame's (FrameDamage). Inside such an area
// everything is drawn in order over the cleared background, so its pixels are those of a full
// redraw; outside it they already are.
class SdlRenderer : public Renderer {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);

    // Maps design space to the surface: `scale` pixels per unit, `visibleOrigin` at the bottom-left
    // corner of a surface of `pixelSize` pixels.
    void setView(float scale, const Vec2& visibleOrigin, const Size& pixelSize);
    // Clears the surface to start a frame (when redrawing changes only: remembers the colour).
    void beginFrame(const Color4B& clearColor);
    // Sends everything gathered to SDL (when redrawing changes only: ends the batch gathered).
    void flush();
    // Ends the frame: everything is sent to SDL. False when it shows nothing new (redrawing
    // changes only, the same triangles as the frame before): the render target is untouched.
    bool finishFrame();
    // Gathers whole frames and redraws only what changed on the render target (see above).
    void setRedrawsChangesOnly(bool changesOnly);
    bool redrawsChangesOnly() const { return changesOnly_; }
    // The render target's picture is lost or new: the next frame is drawn whole.
    void redrawAll() { damage_.forget(); }
    // The areas the last finishFrame drew, in pixels (for tests and measuring).
    const std::vector<SDL_Rect>& lastRedrawn() const { return redrawn_; }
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
    // Draws the gathered frame inside `area` over the clear colour (all of it when nullptr).
    void drawGathered(const SDL_Rect* area);

    // A batch of a frame gathered whole: its share of indices_ and how it is drawn.
    struct Batch {
        SDL_Texture* texture;
        uint64_t textureLook;
        SDL_BlendMode blend;
        size_t firstIndex;
        size_t indexCount;
    };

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
    uint64_t batchLook_ = 0;

    bool changesOnly_ = false;
    Color4B clearColor_;
    std::vector<Batch> batches_;  // the frame gathered so far (redrawing changes only)
    size_t batchStart_ = 0;       // first index of the batch being gathered
    std::vector<DrawnTriangle> frame_;
    FrameDamage damage_;
    std::vector<SDL_Rect> redrawn_;
    std::vector<int> culled_;

    SDL_BlendMode additive_;  // (one, one) where the renderer has it, else (source alpha, one)
    StencilMask mask_;
    std::vector<ClipVertex> clipped_;
    int geometryCalls_ = 0;
};

}  // namespace engine
