#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Changes the pitch of interleaved 16-bit samples by playing them `pitch` times faster
// (2 is an octave up and half as long), blending neighbouring frames linearly.
std::vector<int16_t> resampleForPitch(const int16_t* samples, size_t frames, int channels, float pitch);

}  // namespace engine
