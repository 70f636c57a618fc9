#pragma once

#include "engine/ParticleSystem.h"
#include "engine/Ref.h"

// The four particle effects the board and the goal display create most often. Their pictures are
// registered once as sprite frames and their definitions read once, so every effect takes both from memory.
class ParticleUtils {
  public:
    // Reads the four definitions and registers their pictures under their frame names (once, at start-up).
    static void initParticle();
    // Burst of a crushed gem.
    static engine::Ref<engine::ParticleSystem> getGemCrushParticle();
    // Burst of a goal item counted on the goal display, or of a newly opened level.
    static engine::Ref<engine::ParticleSystem> getCollectionParticle();
    // Burst of a crushed treasure or bird.
    static engine::Ref<engine::ParticleSystem> getEggBurstParticle();
    // Burst of a crushed cookie block.
    static engine::Ref<engine::ParticleSystem> getCookieBurstParticle();
};
