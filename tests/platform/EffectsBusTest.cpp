#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "EffectsBus.h"

namespace {

constexpr int kRate = 44100;
const float kCeiling = engine::EffectsBus::kCeiling * 32767.0f;

// Music under three loud effects at once (the star chimes of a first match): the sum is twice full
// scale, yet no sample leaves the ceiling; quiet sound passes untouched once the limiter has let go.
TEST(EffectsBusTest, LoudSumsStayUnderTheCeilingAndQuietOnesPassUntouched) {
    engine::EffectsBus bus(4, 2, kRate);
    const int frames = kRate / 2;
    std::vector<int16_t> out(frames * 2);
    std::vector<float> effects(frames * 2);
    for (int i = 0; i < frames; ++i) {
        const float wave = std::sin(2.0f * 3.14159265f * 660.0f * i / kRate);
        for (int c = 0; c < 2; ++c) {
            out[i * 2 + c] = static_cast<int16_t>(8000 * wave);  // the music
            effects[i * 2 + c] = 3 * 0.6f * 32000 * wave;        // three chimes at the effects volume
        }
    }
    bus.limit(out.data(), effects.data(), static_cast<int>(out.size()));
    int loudest = 0;
    for (int16_t s : out) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    EXPECT_LE(loudest, std::lround(kCeiling));
    EXPECT_GT(loudest, 0.95f * kCeiling) << "the limiter holds the peaks at its ceiling, not far under";
    EXPECT_TRUE(std::all_of(effects.begin(), effects.end(), [](float v) { return v == 0.0f; }))
        << "the effects buffer is emptied for the next round";

    // Two seconds of quiet afterwards: the gain is back at 1 and the sum is music + effects x headroom.
    std::vector<int16_t> quiet(kRate * 4, 1000);
    std::vector<float> soft(kRate * 4, 2000.0f);
    bus.limit(quiet.data(), soft.data(), static_cast<int>(quiet.size()));
    EXPECT_EQ(quiet.back(), std::lround(1000 + 2000 * engine::EffectsBus::kHeadroom));
}

}  // namespace
