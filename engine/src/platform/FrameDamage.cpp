#include "FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// Past this share of the picture, one pass over all of it is cheaper than several passes.
constexpr double kWholeShare = 0.6;

bool same(const DrawnTriangle& a, const DrawnTriangle& b) {
    // Compared bit for bit: a corner that is equal in value but not in bits only costs a redraw.
    return a.textureLook == b.textureLook && a.blend == b.blend &&
           std::memcmp(a.corners, b.corners, sizeof a.corners) == 0;
}

long long areaOf(const SDL_Rect& r) {
    return static_cast<long long>(r.w) * r.h;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out;
    SDL_UnionRect(&a, &b, &out);
    return out;
}

// True when the two areas overlap or touch (merging them then costs nothing extra to draw).
bool touching(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

}  // namespace

SDL_Rect FrameDamage::reach(const DrawnTriangle& triangle, const SDL_Rect& picture) {
    float minX = std::numeric_limits<float>::infinity();
    float minY = minX;
    float maxX = -minX;
    float maxY = -minX;
    for (const SDL_Vertex& corner : triangle.corners) {
        const float x = corner.position.x;
        const float y = corner.position.y;
        if (!std::isfinite(x) || !std::isfinite(y)) return picture;  // reach unknown: assume all
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // A pixel is drawn when its centre lies inside; a pixel of margin covers any rounding.
    const double left = std::max<double>(picture.x, std::floor(minX) - 1.0);
    const double top = std::max<double>(picture.y, std::floor(minY) - 1.0);
    const double right = std::min<double>(picture.x + picture.w, std::ceil(maxX) + 1.0);
    const double bottom = std::min<double>(picture.y + picture.h, std::ceil(maxY) + 1.0);
    if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                    static_cast<int>(bottom - top)};
}

void FrameDamage::add(const SDL_Rect& area, const SDL_Rect& picture) {
    if (area.w <= 0 || area.h <= 0) return;
    if (areas_.size() == 1 && SDL_RectEquals(&areas_[0], &picture)) return;
    SDL_Rect grown = area;
    // Merge with every area it touches, until it touches none.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas_.size(); ++i) {
            if (!touching(areas_[i], grown)) continue;
            grown = unite(grown, areas_[i]);
            areas_.erase(areas_.begin() + static_cast<long>(i));
            merged = true;
            break;
        }
    }
    areas_.push_back(grown);
    if (areas_.size() > kMaxAreas) {
        // Too many passes: merge the two whose union adds the least area.
        size_t bestA = 0;
        size_t bestB = 1;
        long long bestCost = std::numeric_limits<long long>::max();
        for (size_t a = 0; a < areas_.size(); ++a) {
            for (size_t b = a + 1; b < areas_.size(); ++b) {
                const long long cost =
                    areaOf(unite(areas_[a], areas_[b])) - areaOf(areas_[a]) - areaOf(areas_[b]);
                if (cost < bestCost) {
                    bestCost = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        const SDL_Rect both = unite(areas_[bestA], areas_[bestB]);
        areas_.erase(areas_.begin() + static_cast<long>(bestB));
        areas_.erase(areas_.begin() + static_cast<long>(bestA));
        add(both, picture);
        return;
    }
    long long total = 0;
    for (const SDL_Rect& r : areas_) total += areaOf(r);
    if (static_cast<double>(total) > kWholeShare * static_cast<double>(areaOf(picture)))
        areas_.assign(1, picture);
}

const std::vector<SDL_Rect>& FrameDamage::update(std::vector<DrawnTriangle>& frame, const SDL_Rect& picture) {
    areas_.clear();
    if (!known_) {
        areas_.push_back(picture);
    } else if (frame.size() == last_.size()) {
        for (size_t i = 0; i < frame.size(); ++i) {
            if (same(frame[i], last_[i])) continue;
            add(reach(last_[i], picture), picture);
            add(reach(frame[i], picture), picture);
        }
    } else {
        const size_t shorter = std::min(frame.size(), last_.size());
        size_t start = 0;
        while (start < shorter && same(frame[start], last_[start])) ++start;
        size_t end = 0;
        while (end < shorter - start && same(frame[frame.size() - 1 - end], last_[last_.size() - 1 - end]))
            ++end;
        for (size_t i = start; i < last_.size() - end; ++i) add(reach(last_[i], picture), picture);
        for (size_t i = start; i < frame.size() - end; ++i) add(reach(frame[i], picture), picture);
    }
    known_ = true;
    last_.swap(frame);
    frame.clear();
    return areas_;
}

}  // namespace engine
