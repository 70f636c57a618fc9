#pragma once

#include <cstdint>
#include <random>

// The board's random generator: uniform whole numbers in a closed range, drawn exactly as the
// game's run generator draws them, so a core seeded like the run repeats the run's game. A value:
// a copy of a board copies its generator (reseed the copy to keep it from foreseeing the board).
// The play field's board draws from the run's own generator instead (drawShared), so its draws
// and every other draw of the run stay one sequence.
class BoardRandom {
  public:
    // Restarts the sequence from a seed (and stops drawing from a shared generator).
    void seed(uint32_t value) {
        shared_ = nullptr;
        engine_.seed(value);
    }
    // Draws from `engine` (the run's generator, which outlives the board) from now on.
    void drawShared(std::mt19937* engine) { shared_ = engine; }
    // A whole number in low..high (low when the range is empty, with a log line).
    int range(int low, int high);

  private:
    std::mt19937 engine_;
    std::mt19937* shared_ = nullptr;
};
