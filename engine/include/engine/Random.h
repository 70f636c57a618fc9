#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's own seeded generator (particle emission and other looks); seeded once per run so
// that headless runs repeat exactly. Game rules keep their own generator.
class Random {
  public:
    static Random& shared();

    void seed(uint32_t seed) { engine_.seed(seed); }
    // Uniform in [0, 1).
    float next01();
    // Uniform in [-1, 1).
    float nextMinus1To1() { return next01() * 2.0f - 1.0f; }

  private:
    std::mt19937 engine_{1u};
};

}  // namespace engine
