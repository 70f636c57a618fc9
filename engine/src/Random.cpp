#include "engine/Random.h"

namespace engine {

Random& Random::shared() {
    static Random* random = new Random();
    return *random;
}

float Random::next01() {
    // 24 random bits give every float in [0, 1) with one fixed rule on every platform.
    constexpr float kScale = 1.0f / 16777216.0f;
    return static_cast<float>(engine_() >> 8) * kScale;
}

}  // namespace engine
