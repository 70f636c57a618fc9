/*
 * Draws a fading ribbon behind a moving node. Each frame advance ages the recorded points, drops
 * the faded ones and adds the node's position once it has moved far enough; draw widens the points
 * into pairs of corners and joins them with triangles. The points run from oldest to newest, and
 * dropping, fading and texturing all build on that order.
 */
#include "engine/MotionStreak.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {
constexpr const char* kAdvanceKey = "engine.streak";
// 16-bit indices: two corners per point.
constexpr size_t kMaxPoints = 65536 / 2;
}  // namespace

Ref<MotionStreak> MotionStreak::create(float fadeTime, float minSegment, float strokeWidth,
                                       const Color3B& color, const std::string& textureName) {
    Ref<Texture> texture;
    if (!textureName.empty()) {
        // A texture that does not load was logged by the drawing service; the ribbon stays plain.
        texture = TextureCache::shared().texture(textureName);
    }
    return create(fadeTime, minSegment, strokeWidth, color, texture);
}

Ref<MotionStreak> MotionStreak::create(float fadeTime, float minSegment, float strokeWidth,
                                       const Color3B& color, const Ref<Texture>& texture) {
    Ref<MotionStreak> streak(new MotionStreak(fadeTime, minSegment, strokeWidth, color, texture));
    streak->autorelease();
    return streak;
}

MotionStreak::MotionStreak(float fadeTime, float minSegment, float strokeWidth, const Color3B& color,
                           const Ref<Texture>& texture)
    : fadeTime_(fadeTime > 0.0f ? fadeTime : 0.0f),
      minSegment_(std::max(0.0f, minSegment)),
      stroke_(strokeWidth),
      texture_(texture) {
    setColor(color);
    setAnchorPoint({0.5f, 0.5f});
}

void MotionStreak::reset() {
    points_.clear();
}

void MotionStreak::onEnter() {
    Node::onEnter();
    // The check prevents a second registration on entering again, which would age the points twice
    // per frame.
    if (!isScheduled(kAdvanceKey)) scheduleEveryFrame(kAdvanceKey, [this](float dt) { advance(dt); });
}

void MotionStreak::onExit() {
    Node::onExit();
}

void MotionStreak::advance(float dt) {
    if (!Director::shared().drawsFrames()) return;  // nobody sees the ribbon
    // Age the points (oldest first) and drop the faded ones: a ribbon fades while it has points.
    if (!points_.empty()) markChanged();
    // Points start at age 0 and age together, so the faded ones are all at the front and a count
    // is enough. With a fade time of 0.5, ages 0.6, 0.5 and 0.2 give 2 to erase.
    size_t faded = 0;
    for (auto& p : points_) {
        p.age += dt;
        if (p.age >= fadeTime_) ++faded;
    }
    if (faded > 0) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(faded));
    const Vec2 head = position();
    // With a minimum segment of 10, a move of 4 adds nothing until the distance from the last
    // point reaches 10. With 0, a point is added on each advance, even at rest.
    if (points_.empty() || points_.back().position.distance(head) >= minSegment_) {
        // At the limit of 32768 points the oldest makes room. The highest corner index is then
        // 32767 * 2 + 1 = 65535, the largest a 16-bit index can hold.
        if (points_.size() >= kMaxPoints) points_.erase(points_.begin());
        points_.push_back({head, 0.0f});
    }
}

void MotionStreak::draw(Renderer& renderer) {
    // One point makes no segment. The test also keeps n - 1 and fadeTime_, both divisors below,
    // from being zero.
    if (points_.size() < 2 || fadeTime_ <= 0.0f) return;
    // Points are in the parent's space: undo this node's own transform.
    const AffineTransform parentWorld = drawTransform() * localTransform().inverse();
    const Color3B tint = drawColor();
    const float opacity = static_cast<float>(drawOpacity());
    const float half = stroke_ * 0.5f;
    const size_t n = points_.size();
    vertices_.clear();
    indices_.clear();
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour, which evens out
        // bends. At either end the point itself replaces the missing neighbour.
        const Vec2 prev = points_[i == 0 ? 0 : i - 1].position;
        const Vec2 next = points_[i + 1 < n ? i + 1 : n - 1].position;
        const Vec2 along = (next - prev).normalized();
        // A quarter turn of the direction: heading (1, 0) with a stroke of 10 puts the corners 5
        // above and 5 below the point.
        const Vec2 side = Vec2{-along.y, along.x} * half;
        // Age 0.25 of a fade time of 1 leaves a life of 0.75, so an opacity of 200 becomes 150.
        const float life = 1.0f - points_[i].age / fadeTime_;
        const Color4B c(tint, static_cast<uint8_t>(std::clamp(life, 0.0f, 1.0f) * opacity));
        // Stretches the texture once along the ribbon, from 0 at the oldest point to 1 at the
        // newest; five points step by 0.25.
        const float v = static_cast<float>(i) / static_cast<float>(n - 1);
        const Vec2 p = points_[i].position;
        vertices_.push_back({parentWorld.apply(p + side), {0.0f, v}, c});
        vertices_.push_back({parentWorld.apply(p - side), {1.0f, v}, c});
        if (i + 1 < n) {
            // Point 1 has base 2 and gives the triangles 2, 3, 4 and 4, 3, 5, which reach the next
            // point's corners. The last point has no next one and adds no triangles.
            const auto base = static_cast<unsigned short>(i * 2);
            for (unsigned short k : {0, 1, 2, 2, 1, 3})
                indices_.push_back(static_cast<unsigned short>(base + k));
        }
    }
    renderer.drawTriangles(vertices_.data(), vertices_.size(), indices_.data(), indices_.size(),
                           texture_.get(), blend_);
}

}  // namespace engine
