#pragma once

#include <cstddef>

#include "engine/BlendMode.h"
#include "engine/Vertex.h"

namespace engine {

class Texture;

// The drawing back end, implemented by the platform layer. Everything is given in design
// coordinates (origin bottom-left, 1080 units wide); the renderer maps design space to its surface.
//
// Clipping: beginStencil() starts a mask, and every draw until beginStencilContent() only adds
// the covered area of its triangles to the mask (texture and colour ignored, nothing shown).
// Draws after beginStencilContent() are kept only inside the mask; endStencil() drops the mask and
// restores the previous state. The three calls nest: an inner mask clips within the outer one.
class Renderer {
  public:
    virtual ~Renderer() = default;

    // Draws triangles: `indices` (indexCount, a multiple of 3) pick corners from `vertices`;
    // with no indices every three vertices make one triangle. `texture` may be nullptr (plain colour).
    virtual void drawTriangles(const Vertex* vertices, size_t vertexCount, const unsigned short* indices,
                               size_t indexCount, const Texture* texture, BlendMode blend) = 0;
    // Starts a clipping mask (nestable).
    virtual void beginStencil() = 0;
    // Ends the mask drawing; following draws are clipped to it.
    virtual void beginStencilContent() = 0;
    // Drops the innermost mask.
    virtual void endStencil() = 0;

    // Draws one quad (corners in the order bottom-left, bottom-right, top-left, top-right).
    void drawQuad(const Vertex corners[4], const Texture* texture, BlendMode blend) {
        static constexpr unsigned short kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
        drawTriangles(corners, 4, kQuadIndices, 6, texture, blend);
    }
};

}  // namespace engine
