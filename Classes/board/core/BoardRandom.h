#pragma once

#include <cstdint>
#include <random>

// The board's random generator: uniform whole numbers in a closed range, drawn exactly as the
// game's run generator draws them, so a core seeded like the run repeats the run's game. A value:
// a copy of a board copies its generator (reseed the copy to keep it from foreseeing the board).
class BoardRandom {
  public:
    // Restarts the sequence from a seed.
    void seed(uint32_t value) { engine_.seed(value); }
    // A whole number in low..high (low when the range is empty, with a log line).
    int range(int low, int high);

  private:
    std::mt19937 engine_;
};
