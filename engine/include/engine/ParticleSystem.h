#pragma once

#include <string>
#include <vector>

#include "engine/BlendMode.h"
#include "engine/Node.h"
#include "engine/PropertyList.h"
#include "engine/SpriteFrame.h"
#include "engine/Vertex.h"

namespace engine {

// A particle emitter built from a property list with the usual emitter keys (docs/formats.md).
// Particles are emitted at maxParticles / lifespan per second for `duration` seconds (-1: for ever)
// while the node is running, and move in world space (a moving emitter leaves them behind).
// Callers place the system and remove it after a fixed time (or ask for removal when done).
class ParticleSystem : public Node {
  public:
    enum class EmitterMode { Gravity = 0, Radius = 1 };

    // Everything a property list can say about an emitter.
    struct Config {
        int maxParticles = 0;
        float duration = -1.0f;
        EmitterMode mode = EmitterMode::Gravity;
        float life = 1.0f, lifeVar = 0.0f;
        float angle = 0.0f, angleVar = 0.0f;
        float speed = 0.0f, speedVar = 0.0f;
        Vec2 sourcePosVar;
        Vec2 gravity;
        float radialAccel = 0.0f, radialAccelVar = 0.0f;
        float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;
        float startRadius = 0.0f, startRadiusVar = 0.0f;
        float endRadius = 0.0f, endRadiusVar = 0.0f;
        float rotatePerSecond = 0.0f, rotatePerSecondVar = 0.0f;
        float startSize = 0.0f, startSizeVar = 0.0f;
        float endSize = -1.0f, endSizeVar = 0.0f;  // -1: keeps the start size
        float startSpin = 0.0f, startSpinVar = 0.0f;
        float endSpin = 0.0f, endSpinVar = 0.0f;
        Color4F startColor, startColorVar{0, 0, 0, 0};
        Color4F endColor, endColorVar{0, 0, 0, 0};
        BlendMode blend = BlendMode::Normal;
        std::string textureFileName;
    };

    // Reads a particle property list (resource name); its texture is the picture named inside,
    // beside the list. A missing or broken file is logged (once) and gives an empty system that emits
    // nothing.
    static Ref<ParticleSystem> create(const std::string& plistName);
    // From a dict already read, drawn with the given frame (its texture and rectangle).
    static Ref<ParticleSystem> create(const PlistValue& dict, const Ref<SpriteFrame>& frame);
    // From a configuration, drawn with the given frame (nullptr: the particles run but draw nothing).
    static Ref<ParticleSystem> create(const Config& config, const Ref<SpriteFrame>& frame);

    // Reads the emitter keys of a dict (missing keys keep their defaults).
    static Config configFromDict(const PlistValue& dict);
    // Drops the definitions read so far (files are read once and kept; tests that rewrite one use this).
    static void forgetDefinitions();

    const Config& config() const { return config_; }
    SpriteFrame* frame() const { return frame_.get(); }
    void setFrame(const Ref<SpriteFrame>& frame) {
        frame_ = frame;
        markChanged();
    }
    BlendMode blendMode() const { return config_.blend; }
    void setBlendMode(BlendMode blend) {
        config_.blend = blend;
        markChanged();
    }
    // Particles per second.
    float emissionRate() const { return rate_; }
    // Particles alive now.
    size_t particleCount() const { return count_; }
    // True while it still emits (duration not over, not stopped).
    bool isActive() const { return active_; }
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    // Starts emitting again from the beginning, dropping live particles.
    void resetSystem();
    // Removes the node from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer) override;
    // Emits, moves and ages particles (called every frame while running).
    void advance(float dt);

  protected:
    ParticleSystem(const Config& config, const Ref<SpriteFrame>& frame);

  private:
    struct Particle {
        Vec2 pos;
        Vec2 startPos;
        Vec2 dir;
        float radialAccel, tangentialAccel;
        float angle, degreesPerSecond, radius, deltaRadius;
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
    };
    void emitOne(const Vec2& emitterWorld);

    Config config_;
    Ref<SpriteFrame> frame_;
    std::vector<Particle> particles_;
    size_t count_ = 0;
    float rate_ = 0.0f;
    float emitCounter_ = 0.0f;
    float elapsed_ = 0.0f;
    bool active_ = true;
    bool autoRemove_ = false;
    float unseenLife_ = 0.0f;  // runs that draw nothing: time the last particle would still live
    std::vector<Vertex> vertices_;
    std::vector<unsigned short> indices_;
};

}  // namespace engine
