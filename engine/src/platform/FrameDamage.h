#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// One triangle as sent to the drawing back end: its corners in pixels and what decides its
// pixels besides them (the texture's look, which changes with its picture or its sampling, and
// the blend mode).
struct DrawnTriangle {
    uint64_t textureLook = 0;  // 0: untextured
    int blend = 0;
    SDL_Vertex corners[3]{};
};

// Finds where a frame can differ from the frame before it, from the two frames' triangles in
// drawing order. A pixel's colour depends only on the sequence of triangles covering it (over the
// cleared background), so a pixel covered by no triangle that differs between the frames (in
// either frame) is the same in both; the areas returned cover every pixel that may differ.
// Frames with the same number of triangles are compared triangle by triangle; otherwise the
// common start and end are kept and everything between counts as changed.
class FrameDamage {
  public:
    // At most this many separate areas; more are merged (each area is drawn in its own pass).
    static constexpr size_t kMaxAreas = 4;

    // Takes the next frame's triangles (kept for the next comparison) and gives the areas of
    // `picture` (the whole surface, in pixels) where it may differ from the last; all of `picture`
    // when the last frame is unknown. Empty when nothing changed.
    const std::vector<SDL_Rect>& update(std::vector<DrawnTriangle>& frame, const SDL_Rect& picture);
    // Forgets the last frame (its picture is lost or never was): the next update covers everything.
    void forget() { known_ = false; }
    // The pixels a triangle may touch, one pixel of margin around its corners, within `picture`;
    // empty (w or h 0) when it lies outside.
    static SDL_Rect reach(const DrawnTriangle& triangle, const SDL_Rect& picture);

  private:
    void add(const SDL_Rect& area, const SDL_Rect& picture);

    std::vector<DrawnTriangle> last_;
    bool known_ = false;
    std::vector<SDL_Rect> areas_;
};

}  // namespace engine
