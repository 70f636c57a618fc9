/*
 * Resamples interleaved 16-bit audio by linear interpolation, changing pitch and length together.
 */
#include "engine/AudioResample.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t frames, int channels, float pitch) {
    // The negated test also catches a NaN pitch.
    if (frames == 0 || channels <= 0 || !(pitch > 0.0f)) return {};
    // Each output frame reads the source at frame * pitch.
    const size_t outFrames =
        std::max<size_t>(1, static_cast<size_t>(std::floor(frames / static_cast<double>(pitch))));
    std::vector<int16_t> out(outFrames * channels);
    const size_t last = frames - 1;
    for (size_t i = 0; i < outFrames; ++i) {
        const double at = i * static_cast<double>(pitch);
        // Six frames at pitch 1.5 give four; the last reads at 4.5, halfway between frames 4 and
        // 5. Clamping both indices keeps reads inside the source near its end.
        const size_t i0 = std::min(static_cast<size_t>(at), last);
        const size_t i1 = std::min(i0 + 1, last);
        const double f = at - std::floor(at);
        for (int c = 0; c < channels; ++c) {
            const double a = samples[i0 * channels + c];
            const double b = samples[i1 * channels + c];
            out[i * channels + c] = static_cast<int16_t>(std::lround(a + (b - a) * f));
        }
    }
    return out;
}

}  // namespace engine
