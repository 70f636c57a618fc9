#include "StencilMask.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Pieces smaller than this (square pixels) are slivers left by cutting along shared edges.
const float kMinPieceArea = 1e-3f;
const float kEdgeEpsilon = 1e-4f;

float signedArea(const std::vector<Vec2>& polygon) {
    float area = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& p = polygon[i];
        const Vec2& q = polygon[(i + 1) % polygon.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return area * 0.5f;
}

Rect boundsOf(const std::vector<Vec2>& polygon) {
    float x0 = polygon[0].x, x1 = polygon[0].x, y0 = polygon[0].y, y1 = polygon[0].y;
    for (const Vec2& p : polygon) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Which side of the directed edge a -> b a point lies on: > 0 left (inside for counter-clockwise).
float side(const Vec2& a, const Vec2& b, const Vec2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Keeps the part of `polygon` on the chosen side of the line a -> b (Sutherland-Hodgman step).
template <class Corner, class PositionOf, class Blend>
std::vector<Corner> cut(const std::vector<Corner>& polygon, const Vec2& a, const Vec2& b, bool keepLeft,
                        PositionOf position, Blend blend) {
    std::vector<Corner> out;
    if (polygon.empty()) return out;
    out.reserve(polygon.size() + 1);
    const float sign = keepLeft ? 1.0f : -1.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Corner& p = polygon[i];
        const Corner& q = polygon[(i + 1) % polygon.size()];
        const float sp = sign * side(a, b, position(p));
        const float sq = sign * side(a, b, position(q));
        const bool pIn = sp >= -kEdgeEpsilon;
        const bool qIn = sq >= -kEdgeEpsilon;
        if (pIn) out.push_back(p);
        if (pIn != qIn) {
            const float t = sp / (sp - sq);
            out.push_back(blend(p, q, t));
        }
    }
    return out;
}

Vec2 pointOf(const Vec2& p) {
    return p;
}
Vec2 blendPoints(const Vec2& p, const Vec2& q, float t) {
    return p.lerp(q, t);
}

Vec2 positionOf(const ClipVertex& v) {
    return {v.x, v.y};
}
ClipVertex blendVertices(const ClipVertex& p, const ClipVertex& q, float t) {
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(p.x, q.x), mix(p.y, q.y), mix(p.u, q.u), mix(p.v, q.v),
            mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b), mix(p.a, q.a)};
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

}  // namespace

void StencilMask::begin() {
    levels_.push_back(Level{});
}

void StencilMask::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c) {
    if (!isCollecting()) return;
    Polygon triangle{a, b, c};
    const float area = signedArea(triangle);
    if (std::fabs(area) < kMinPieceArea || !std::isfinite(area)) return;
    if (area < 0.0f) std::reverse(triangle.begin(), triangle.end());
    std::vector<Piece>& pieces = levels_.back().pieces;
    if (!pieces.empty() && mergeIntoQuad(pieces, triangle)) return;
    addDisjoint(std::move(triangle), pieces);
}

// Quads arrive as two triangles sharing a diagonal; joined again they make one convex piece, which
// halves the pieces that content has to be cut against.
bool StencilMask::mergeIntoQuad(std::vector<Piece>& pieces, const Polygon& triangle) {
    Piece& last = pieces.back();
    if (last.corners.size() != 3) return false;
    // The triangle must not reach into any other piece, or the merged piece would overlap it.
    const Rect bounds = boundsOf(triangle);
    for (size_t k = 0; k + 1 < pieces.size(); ++k) {
        if (overlaps(bounds, pieces[k].bounds)) return false;
    }
    const Polygon& t = last.corners;
    const auto same = [](const Vec2& p, const Vec2& q) {
        return std::fabs(p.x - q.x) <= kEdgeEpsilon && std::fabs(p.y - q.y) <= kEdgeEpsilon;
    };
    // Both are counter-clockwise, so a shared edge runs t[i] -> t[i+1] in one and backwards in the other.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (!same(t[i], triangle[(j + 1) % 3]) || !same(t[(i + 1) % 3], triangle[j])) continue;
            Polygon quad{t[(i + 1) % 3], t[(i + 2) % 3], t[i], triangle[(j + 2) % 3]};
            for (size_t k = 0; k < quad.size(); ++k) {
                if (side(quad[k], quad[(k + 1) % 4], quad[(k + 2) % 4]) <= 0.0f) return false;  // not convex
            }
            last.bounds = boundsOf(quad);
            last.corners = std::move(quad);
            return true;
        }
    }
    return false;
}

// Adds the part of `polygon` not yet covered, as convex pieces: subtracting a convex piece P from a
// convex polygon Q leaves, for each edge of P, the part of Q beyond that edge (and within the edges
// before it).
void StencilMask::addDisjoint(Polygon polygon, std::vector<Piece>& pieces) {
    std::vector<Polygon> pending{std::move(polygon)};
    for (const Piece& existing : pieces) {
        std::vector<Polygon> next;
        for (Polygon& rest : pending) {
            if (!overlaps(boundsOf(rest), existing.bounds)) {
                next.push_back(std::move(rest));
                continue;
            }
            Polygon inside = std::move(rest);
            const Polygon& p = existing.corners;
            for (size_t i = 0; i < p.size() && !inside.empty(); ++i) {
                const Vec2& a = p[i];
                const Vec2& b = p[(i + 1) % p.size()];
                Polygon beyond = cut(inside, a, b, false, pointOf, blendPoints);
                if (beyond.size() >= 3 && std::fabs(signedArea(beyond)) >= kMinPieceArea) {
                    next.push_back(std::move(beyond));
                }
                inside = cut(inside, a, b, true, pointOf, blendPoints);
                if (inside.size() < 3 || std::fabs(signedArea(inside)) < kMinPieceArea) inside.clear();
            }
        }
        pending = std::move(next);
        if (pending.empty()) return;
    }
    for (Polygon& rest : pending) {
        const Rect bounds = boundsOf(rest);
        pieces.push_back(Piece{std::move(rest), bounds});
    }
}

void StencilMask::beginContent() {
    if (!isCollecting()) return;
    Level& level = levels_.back();
    level.collecting = false;
    if (levels_.size() < 2) return;
    // Cut the new mask to the one around it; both are disjoint, so the cut pieces are too.
    const Level& outer = levels_[levels_.size() - 2];
    std::vector<Piece> cutPieces;
    for (const Piece& inner : level.pieces) {
        for (const Piece& around : outer.pieces) {
            if (!overlaps(inner.bounds, around.bounds)) continue;
            Polygon shape = inner.corners;
            const Polygon& p = around.corners;
            for (size_t i = 0; i < p.size() && shape.size() >= 3; ++i) {
                shape = cut(shape, p[i], p[(i + 1) % p.size()], true, pointOf, blendPoints);
            }
            if (shape.size() >= 3 && std::fabs(signedArea(shape)) >= kMinPieceArea) {
                const Rect bounds = boundsOf(shape);
                cutPieces.push_back(Piece{std::move(shape), bounds});
            }
        }
    }
    level.pieces = std::move(cutPieces);
}

void StencilMask::end() {
    if (!levels_.empty()) levels_.pop_back();
}

void StencilMask::clipTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                               std::vector<ClipVertex>& out) const {
    if (!isClipping()) return;
    const Rect bounds = boundsOf(std::vector<Vec2>{positionOf(a), positionOf(b), positionOf(c)});
    // Cutting a triangle by the edges of a convex piece adds at most one corner per edge; pieces
    // are triangles or the convex parts left by cutting triangles, so a small fixed buffer holds
    // the shape and every draw avoids allocations.
    constexpr size_t kMaxCorners = 32;
    ClipVertex shape[kMaxCorners];
    ClipVertex next[kMaxCorners];
    for (const Piece& piece : levels_.back().pieces) {
        if (!overlaps(bounds, piece.bounds)) continue;
        const Polygon& p = piece.corners;
        if (p.size() + 3 > kMaxCorners) continue;
        size_t count = 3;
        shape[0] = a;
        shape[1] = b;
        shape[2] = c;
        for (size_t i = 0; i < p.size() && count >= 3; ++i) {
            const Vec2& e0 = p[i];
            const Vec2& e1 = p[(i + 1) % p.size()];
            size_t kept = 0;
            for (size_t k = 0; k < count; ++k) {
                const ClipVertex& from = shape[k];
                const ClipVertex& to = shape[(k + 1) % count];
                const float sFrom = side(e0, e1, positionOf(from));
                const float sTo = side(e0, e1, positionOf(to));
                const bool fromIn = sFrom >= -kEdgeEpsilon;
                const bool toIn = sTo >= -kEdgeEpsilon;
                if (fromIn) next[kept++] = from;
                if (fromIn != toIn) next[kept++] = blendVertices(from, to, sFrom / (sFrom - sTo));
            }
            std::copy(next, next + kept, shape);
            count = kept;
        }
        for (size_t i = 1; i + 1 < count; ++i) {
            out.push_back(shape[0]);
            out.push_back(shape[i]);
            out.push_back(shape[i + 1]);
        }
    }
}

}  // namespace engine
