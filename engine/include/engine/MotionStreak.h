#pragma once

#include <string>
#include <vector>

#include "engine/BlendMode.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "engine/Vertex.h"

namespace engine {

// A ribbon left behind by a moving point: every frame (while running) the node's position is
// recorded when it has moved at least `minSegment` from the last point; each point fades out over
// `fadeTime` seconds. Points live in the parent's space, so move the streak itself to draw.
class MotionStreak : public Node {
  public:
    // `textureName` goes through the texture cache (empty: an untextured ribbon).
    static Ref<MotionStreak> create(float fadeTime, float minSegment, float strokeWidth, const Color3B& color,
                                    const std::string& textureName);
    static Ref<MotionStreak> create(float fadeTime, float minSegment, float strokeWidth, const Color3B& color,
                                    const Ref<Texture>& texture);

    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode blend) {
        blend_ = blend;
        markChanged();
    }
    float fadeTime() const { return fadeTime_; }
    float minSegment() const { return minSegment_; }
    float strokeWidth() const { return stroke_; }
    Texture* texture() const { return texture_.get(); }
    // Points in the ribbon now.
    size_t pointCount() const { return points_.size(); }
    // Drops every point.
    void reset();

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer) override;
    // Records and ages points (called every frame while running).
    void advance(float dt);

  protected:
    MotionStreak(float fadeTime, float minSegment, float strokeWidth, const Color3B& color,
                 const Ref<Texture>& texture);

  private:
    struct Point {
        Vec2 position;
        float age;
    };

    float fadeTime_;
    float minSegment_;
    float stroke_;
    Ref<Texture> texture_;
    BlendMode blend_ = BlendMode::Normal;
    std::vector<Point> points_;
    std::vector<Vertex> vertices_;
    std::vector<unsigned short> indices_;
};

}  // namespace engine
