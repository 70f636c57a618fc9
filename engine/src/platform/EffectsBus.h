#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Where the effects meet the music on their way to the device, so that no number of effects
// playing at once can reach full scale. SDL_mixer would add every channel straight into the output
// and clip at the sum; instead each channel's samples are taken (gain and pan applied) into a
// buffer of our own, summed with a little headroom, added to the music and passed through a peak
// limiter with instant attack and a smooth release: the output never exceeds its ceiling (-1 dBFS).
//
// Threads: prepare() and setGain() run on the game's thread, before or while a channel plays; the
// two callbacks run on the audio thread, inside SDL_mixer's mixing.
class EffectsBus {
  public:
    static constexpr float kHeadroom = 0.7079f;  // -3 dB on the sum of the effects
    static constexpr float kCeiling = 0.8913f;   // -1 dBFS, the limiter's ceiling
    static constexpr float kReleaseSeconds = 0.2f;

    EffectsBus(int mixerChannels, int outputChannels, int sampleRate);

    // Before a channel starts an effect: its gains (volume times pan, per side) and the hook that
    // takes its samples. False when SDL_mixer refuses the hook (the effect should not play).
    bool prepare(int channel, float leftGain, float rightGain);
    // New gains for a channel that may be playing (a volume change).
    void setGain(int channel, float leftGain, float rightGain);

    // SDL_mixer's hooks (the bus is their user data).
    static void takeChannel(int channel, void* stream, int bytes, void* bus);
    static void mixOut(void* bus, uint8_t* stream, int bytes);

    // The limiter alone over 16-bit samples already holding the music plus `effects` (which is
    // cleared): for tests and for mixOut.
    void limit(int16_t* out, float* effects, int samples);

  private:
    struct Gains {
        std::atomic<float> left{1.0f};
        std::atomic<float> right{1.0f};
    };

    int outputChannels_;
    float release_;           // per output frame, toward the gain wanted
    float gain_ = 1.0f;       // the limiter's present gain
    std::vector<float> sum_;  // this buffer's effects, in sample units
    std::unique_ptr<Gains[]> gains_;
    std::vector<int> offset_;  // samples each channel has put into sum_ in this buffer
    int channels_;
};

}  // namespace engine
