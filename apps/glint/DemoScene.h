#pragma once

#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"

// A small scene that shows the engine at work until the game's own scenes take over: sprites from
// a test atlas, an outlined label, a particle effect, a clipping node and a pulsing picture button.
class DemoScene : public engine::Scene {
  public:
    static engine::Ref<DemoScene> create();

    // Number of times the button was pressed.
    int taps() const { return taps_; }

  protected:
    DemoScene() = default;

  private:
    void build();
    void addTitle(const engine::Size& visible, const engine::Vec2& origin);
    void addGemRow(const engine::Size& visible, const engine::Vec2& origin);
    void addClippedWindow(const engine::Size& visible, const engine::Vec2& origin);
    void addFountain(const engine::Size& visible, const engine::Vec2& origin);
    void addButton(const engine::Size& visible, const engine::Vec2& origin);
    void onTap();

    engine::Weak<engine::Label> counter_;
    engine::Weak<engine::ParticleSystem> fountain_;
    int taps_ = 0;
};
