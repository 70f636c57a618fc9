// Entry point of every test program: tests run headless, whoever starts them (ctest, a shell, a
// debugger), so SDL is pointed at its offscreen video and dummy audio drivers unless the caller
// chose others.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
