#include "EffectsBus.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr float kFullScale = 32767.0f;
constexpr float kSettled = 1e-3f;  // a gain this close to the one wanted (0.01 dB) is that one
}  // namespace

EffectsBus::EffectsBus(int mixerChannels, int outputChannels, int sampleRate)
    : outputChannels_(std::max(1, outputChannels)),
      release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))),
      gains_(new Gains[std::max(1, mixerChannels)]),
      offset_(std::max(1, mixerChannels), 0),
      channels_(std::max(1, mixerChannels)) {}

bool EffectsBus::prepare(int channel, float leftGain, float rightGain) {
    if (channel < 0 || channel >= channels_) return false;
    setGain(channel, leftGain, rightGain);
    // SDL_mixer drops a channel's hooks when it stops playing, so every effect brings its own.
    return Mix_RegisterEffect(channel, &EffectsBus::takeChannel, nullptr, this) != 0;
}

void EffectsBus::setGain(int channel, float leftGain, float rightGain) {
    if (channel < 0 || channel >= channels_) return;
    gains_[channel].left.store(leftGain, std::memory_order_relaxed);
    gains_[channel].right.store(rightGain, std::memory_order_relaxed);
}

void EffectsBus::takeChannel(int channel, void* stream, int bytes, void* user) {
    auto* bus = static_cast<EffectsBus*>(user);
    if (!bus || channel < 0 || channel >= bus->channels_ || bytes <= 0) return;
    auto* samples = static_cast<int16_t*>(stream);
    const int count = bytes / static_cast<int>(sizeof(int16_t));
    int& offset = bus->offset_[channel];
    if (static_cast<size_t>(offset + count) > bus->sum_.size()) bus->sum_.resize(offset + count, 0.0f);
    const float left = bus->gains_[channel].left.load(std::memory_order_relaxed);
    const float right = bus->gains_[channel].right.load(std::memory_order_relaxed);
    float* sum = bus->sum_.data() + offset;
    if (bus->outputChannels_ == 2) {
        for (int i = 0; i + 1 < count; i += 2) {
            sum[i] += samples[i] * left;
            sum[i + 1] += samples[i + 1] * right;
        }
    } else {
        const float mono = 0.5f * (left + right);
        for (int i = 0; i < count; ++i) sum[i] += samples[i] * mono;
    }
    offset += count;
    // SDL_mixer adds what is left here into the output: nothing, the bus mixes it instead.
    std::memset(stream, 0, static_cast<size_t>(bytes));
}

void EffectsBus::mixOut(void* user, uint8_t* stream, int bytes) {
    auto* bus = static_cast<EffectsBus*>(user);
    if (!bus || bytes <= 0) return;
    const int count = bytes / static_cast<int>(sizeof(int16_t));
    if (static_cast<size_t>(count) > bus->sum_.size()) bus->sum_.resize(count, 0.0f);
    bus->limit(reinterpret_cast<int16_t*>(stream), bus->sum_.data(), count);
    std::fill(bus->offset_.begin(), bus->offset_.end(), 0);
}

void EffectsBus::limit(int16_t* out, float* effects, int samples) {
    const float ceiling = kCeiling * kFullScale;
    const int frame = outputChannels_;
    for (int i = 0; i + frame <= samples; i += frame) {
        float peak = 0.0f;
        for (int c = 0; c < frame; ++c) {
            effects[i + c] = out[i + c] + effects[i + c] * kHeadroom;
            peak = std::max(peak, std::fabs(effects[i + c]));
        }
        const float wanted = peak > ceiling ? ceiling / peak : 1.0f;
        // Down at once, so no sample passes the ceiling; back up smoothly, so it does not pump.
        gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * release_;
        if (wanted - gain_ < kSettled) gain_ = wanted;  // in float the last step would never come
        for (int c = 0; c < frame; ++c) {
            const float v = std::clamp(effects[i + c] * gain_, -ceiling, ceiling);
            out[i + c] = static_cast<int16_t>(std::lround(v));
            effects[i + c] = 0.0f;
        }
    }
}

}  // namespace engine
