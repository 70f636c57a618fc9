/*
 * Elapsed time drives the whole fade. Advancing adds to it, isDone compares it with the duration,
 * and draw turns it into a progress that picks the scene to visit and the alpha of the colour quad
 * laid over it.
 */
#include "FadeTransition.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/Scene.h"

namespace engine {

namespace {
constexpr float kDoneTolerance = 1e-5f;
}

FadeTransition::FadeTransition(const Ref<Scene>& from, const Ref<Scene>& to, float duration,
                               const Color3B& color)
    : from_(from), to_(to), duration_(duration), color_(color) {}

bool FadeTransition::isDone() const {
    // The tolerance counts a sum of float steps that lands just short of the duration as finished.
    return elapsed_ + kDoneTolerance >= duration_;
}

void FadeTransition::draw(Renderer& renderer, const Rect& area) const {
    // A duration of zero counts as complete, which avoids the division and shows the new scene
    // uncovered.
    const float progress = duration_ > 0.0f ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    const bool firstHalf = progress < 0.5f;
    Scene* shown = firstHalf ? from_.get() : to_.get();
    if (shown) shown->visit(renderer, AffineTransform::identity(), 255, Color3B::white());
    // Progress 0.25 gives cover 0.5 and alpha 128. At 0.5 the second branch gives cover 1, so the
    // scenes swap under the full colour.
    const float cover = firstHalf ? progress * 2.0f : (1.0f - progress) * 2.0f;
    const Color4B c(color_, static_cast<uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255.0f + 0.5f));
    const Vertex quad[4] = {
        {{area.minX(), area.minY()}, {0, 1}, c},
        {{area.maxX(), area.minY()}, {1, 1}, c},
        {{area.minX(), area.maxY()}, {0, 0}, c},
        {{area.maxX(), area.maxY()}, {1, 0}, c},
    };
    renderer.drawQuad(quad, nullptr, BlendMode::Normal);
}

}  // namespace engine
