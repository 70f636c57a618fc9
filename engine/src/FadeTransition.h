#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Renderer;
class Scene;

// A fade between two scenes run by the Director: over the first half the old scene is covered by a
// colour, over the second half the colour uncovers the new scene.
class FadeTransition {
  public:
    FadeTransition(const Ref<Scene>& from, const Ref<Scene>& to, float duration, const Color3B& color);

    // Advances the fade.
    void advance(float dt) { elapsed_ += dt; }
    // True once the whole duration has passed.
    bool isDone() const;
    Scene* from() const { return from_.get(); }
    const Ref<Scene>& fromRef() const { return from_; }
    Scene* to() const { return to_.get(); }
    // Draws the visible scene and the colour over it.
    void draw(Renderer& renderer, const Rect& visibleArea) const;

  private:
    Ref<Scene> from_;
    Ref<Scene> to_;
    float duration_;
    float elapsed_ = 0.0f;
    Color3B color_;
};

}  // namespace engine
