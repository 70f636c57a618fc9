// Every sound the game plays is shipped, decodes, is neither silent nor clipped, and the combo
// sounds and music loops behave as the game relies on.
#include <SDL.h>
#include <SDL_mixer.h>

#include <gtest/gtest.h>
#include <cstdio>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "AssetFiles.h"

namespace {

constexpr int kRate = 44100;
constexpr int kClipLevel = 32500;          // a sample this loud means the sound was clipped
constexpr int kSilentLevel = 3000;         // a sound whose loudest sample stays below this is inaudible
constexpr double kLoudnessSpreadDb = 4.0;  // effects stay this close to the typical loudness

const char* const kEffects[] = {
    "click.mp3",
    "alarm.mp3",
    "gameover.mp3",
    "pop.mp3",
    "retry.mp3",
    "useitem.mp3",
    "clock.mp3",
    "chip.wav",
    "hit_1.mp3",
    "hit_2.mp3",
    "hit_3.mp3",
    "hit_4.mp3",
    "star1.mp3",
    "star.mp3",
    "hint.mp3",
    "move.mp3",
    "movefailed.mp3",
    "magic_line.mp3",
    "magic_wc.mp3",
    "magic_get_line.mp3",
    "magic_get_cross.mp3",
    "magic_get_wc.mp3",
    "laser.mp3",
    "laser_real.mp3",
    "gamestart.mp3",
    "youwin.mp3",
    "addmagic.mp3",
    "extramove.mp3",
    "getcoin.mp3",
    "collect.wav",
    "breakstone.mp3",
    "breakwaffle.mp3",
    "breakiron.mp3",
    "breakegg.mp3",
    "breakwood.mp3",
    "gamefail.mp3",
    "success.mp3",
    "1.mp3",
    "2.mp3",
    "3.mp3",
    "4.mp3",
    "5.mp3",
    "6.mp3",
    "7.mp3",
    "8.mp3",
    "9.mp3",
};
const char* const kMusic[] = {"bgm.mp3", "bgm_level.mp3"};

class Sounds : public ::testing::Test {
  protected:
    // Audio is opened per test, so a device that will not open fails the test instead of skipping
    // the suite; without a driver chosen by the environment the silent dummy driver is used.
    void SetUp() override {
        if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // Decoded samples of a sound (mono, 16 bit, the opened rate); empty when it does not decode.
    static std::vector<int16_t> decode(const std::string& name) {
        Mix_Chunk* chunk = Mix_LoadWAV(assetfiles::path("ipadhd", "sound/" + name).c_str());
        if (!chunk) return {};
        const auto* data = reinterpret_cast<const int16_t*>(chunk->abuf);
        std::vector<int16_t> samples(data, data + chunk->alen / sizeof(int16_t));
        Mix_FreeChunk(chunk);
        return samples;
    }

    static int peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
        int p = 0;
        for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(int(s[i])));
        return p;
    }
};

}  // namespace

TEST_F(Sounds, EveryEffectDecodesAudibleUnclippedAndEquallyLoud) {
    // Loudness of the audible part (samples above 1 % of the peak), in dB; effects played in one
    // burst must not jump out at each other.
    std::vector<std::pair<std::string, double>> loudness;
    for (const char* name : kEffects) {
        std::vector<int16_t> s = decode(name);
        ASSERT_FALSE(s.empty()) << name << " does not decode: " << Mix_GetError();
        EXPECT_LT(s.size(), size_t(kRate * 3)) << name << " is longer than a short effect";
        int p = peak(s);
        EXPECT_GT(p, kSilentLevel) << name << " is nearly silent";
        EXPECT_LT(p, kClipLevel) << name << " clips";
        double sum = 0;
        size_t count = 0;
        for (int16_t v : s) {
            if (std::abs(int(v)) * 100 < p) continue;
            sum += double(v) * v;
            ++count;
        }
        loudness.emplace_back(name, 10 * std::log10(sum / std::max<size_t>(count, 1)));
    }
    std::vector<double> sorted;
    for (const auto& [name, db] : loudness) sorted.push_back(db);
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    for (const auto& [name, db] : loudness)
        EXPECT_NEAR(db, median, kLoudnessSpreadDb) << name << " is louder or quieter than the others";
}

TEST_F(Sounds, ComboSoundsRiseStepByStep) {
    // Pitch from the period of the sustained part of each note (first strong autocorrelation peak):
    // each step must sound higher than the one before.
    double previous = 0;
    for (int k = 1; k <= 9; ++k) {
        std::vector<int16_t> s = decode(std::to_string(k) + ".mp3");
        ASSERT_GT(s.size(), size_t(kRate / 4)) << k;
        const size_t from = kRate / 20, to = kRate / 4;
        auto correlation = [&](size_t lag) {
            double sum = 0;
            for (size_t i = from; i + lag < to; ++i) sum += double(s[i]) * s[i + lag];
            return sum;
        };
        const size_t shortest = kRate / 4000, longest = kRate / 150;
        double best = 0;
        for (size_t lag = shortest; lag <= longest; ++lag) best = std::max(best, correlation(lag));
        size_t period = 0;
        for (size_t lag = shortest + 1; lag < longest && !period; ++lag) {
            double c = correlation(lag);
            if (c >= 0.85 * best && c >= correlation(lag - 1) && c >= correlation(lag + 1)) period = lag;
        }
        ASSERT_GT(period, 0u) << "combo sound " << k << " has no clear pitch";
        double pitch = double(kRate) / period;
        EXPECT_GT(pitch, previous * 1.03) << "combo sound " << k << " is not higher than " << k - 1;
        previous = pitch;
    }
}

// The channel mode of an MP3 file's first frame: 3 is mono, anything else two channels.
int mp3ChannelMode(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return -1;
    unsigned char bytes[4096];
    const size_t n = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    for (size_t i = 0; i + 3 < n; ++i) {
        if (bytes[i] == 0xFF && (bytes[i + 1] & 0xE0) == 0xE0) return bytes[i + 3] >> 6;
    }
    return -1;
}

// The loops run on without a seam: a minute or more, in stereo, and the step from the last sample
// back to the first no larger than the steps the music takes anyway around its two ends.
TEST_F(Sounds, MusicLoopsAreLongStereoAndSeamless) {
    for (const char* name : kMusic) {
        const std::string file = assetfiles::path("ipadhd", std::string("sound/") + name);
        Mix_Music* music = Mix_LoadMUS(file.c_str());
        ASSERT_NE(music, nullptr) << name << ": " << Mix_GetError();
        Mix_FreeMusic(music);
        EXPECT_NE(mp3ChannelMode(file), 3) << name << " is mono";
        std::vector<int16_t> s = decode(name);
        ASSERT_GT(s.size(), size_t(kRate * 60)) << name << " is shorter than a minute";
        EXPECT_LT(peak(s), kClipLevel) << name << " clips";
        const size_t around = kRate / 20;
        int largestStep = 0;
        for (size_t i = 1; i < around; ++i) {
            largestStep = std::max(largestStep, std::abs(int(s[i]) - int(s[i - 1])));
            const size_t j = s.size() - i;
            largestStep = std::max(largestStep, std::abs(int(s[j]) - int(s[j - 1])));
        }
        const int seam = std::abs(int(s.front()) - int(s.back()));
        EXPECT_LE(seam, largestStep) << name << ": the loop jumps " << seam << " at its seam";
        EXPECT_GT(peak(s, 0, around), 300) << name << " starts from silence: a gap at every repeat";
    }
}
