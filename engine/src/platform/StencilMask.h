#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

// A drawn corner after clipping: pixel position, texture coordinates and colour as floats so that
// new corners on a cut edge can be blended from the two old ones.
struct ClipVertex {
    float x = 0.0f, y = 0.0f;
    float u = 0.0f, v = 0.0f;
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

// Clipping masks kept as geometry: a mask is the area covered by the triangles drawn into it,
// stored as disjoint convex pieces; content triangles are cut to those pieces before they are
// drawn. This needs nothing from the drawing back end (no stencil buffer, no render targets, no
// custom blending), so software and accelerated renderers clip the same way, and blending of the
// content is untouched. The pieces are kept disjoint so overlapping mask triangles never make
// content draw twice. Masks nest: an inner mask is cut to the one around it.
class StencilMask {
  public:
    // Starts collecting a new (nested) mask.
    void begin();
    // Adds the area of one triangle (pixel coordinates) to the mask being collected.
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c);
    // Ends collecting: the mask now clips content, within any mask around it.
    void beginContent();
    // Drops the innermost mask.
    void end();

    // True while a mask is being collected (draws only add to it).
    bool isCollecting() const { return !levels_.empty() && levels_.back().collecting; }
    // True while content is clipped.
    bool isClipping() const { return !levels_.empty() && !levels_.back().collecting; }

    // Appends the parts of the triangle that lie inside the mask to `out`, as triangles.
    void clipTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                      std::vector<ClipVertex>& out) const;

  private:
    using Polygon = std::vector<Vec2>;
    struct Piece {
        Polygon corners;  // convex, counter-clockwise
        Rect bounds;
    };
    struct Level {
        std::vector<Piece> pieces;
        bool collecting = true;
    };

    static void addDisjoint(Polygon polygon, std::vector<Piece>& pieces);
    static bool mergeIntoQuad(std::vector<Piece>& pieces, const Polygon& triangle);

    std::vector<Level> levels_;
};

}  // namespace engine
