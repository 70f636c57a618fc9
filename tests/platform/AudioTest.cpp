/*
 * Checks pitch resampling on plain sample arrays and engine::Audio on a dummy device, on no
 * device, and on a device opened late. The fixture writes a generated wave file and two broken
 * sound files into a temporary folder and makes it the resource root. Each device test sets the
 * SDL driver through the environment before open(), then plays sounds and compares effect ids,
 * music state and captured log lines. Audio keeps the game's view of its music apart from what the
 * device can play, so several tests expect music to count as playing while nothing is heard.
 */
#include "engine/Audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ScopedEnv.h"
#include "TempFolder.h"
#include "engine/AudioResample.h"
#include "engine/FileUtils.h"

namespace {

// A 16-bit stereo PCM wave file of `frames` frames of a rising ramp.
std::string waveFile(int frames) {
    std::string out;
    // Wave files store numbers lowest byte first, so the bytes are shifted out one by one instead
    // of copied from memory: 44100, which is 0xAC44, becomes 44 AC 00 00.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    auto put16 = [&](uint16_t v) {
        for (int i = 0; i < 2; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    // A frame is two channels of two bytes, so 4410 frames give 17640 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(frames) * 4;
    out += "RIFF";
    // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk with
    // its header, 8 of the data header, then the samples.
    put32(36 + dataBytes);
    out += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(2);
    put32(44100);
    // Bytes per second, followed by bytes per frame and bits per sample; these must agree with the
    // two channels and the rate above.
    put32(44100 * 4);
    put16(4);
    put16(16);
    out += "data";
    put32(dataBytes);
    for (int i = 0; i < frames; ++i) {
        // Left rises while right falls by the same amount. With 4410 frames the last value is 4409
        // * 7 = 30863, which still fits a signed 16-bit sample.
        put16(static_cast<uint16_t>(i * 7));
        put16(static_cast<uint16_t>(-i * 7));
    }
    return out;
}

TEST(AudioResample, PitchChangesLengthAndReadsTheSourceAtThatSpeed) {
    const std::vector<int16_t> stereo = {0, 0, 100, -100, 200, -200, 300, -300};  // 4 frames
    EXPECT_EQ(engine::resampleForPitch(stereo.data(), 4, 2, 1.0f), stereo);
    // Double speed reads source frames 0 and 2, so half the frames remain.
    EXPECT_EQ(engine::resampleForPitch(stereo.data(), 4, 2, 2.0f), (std::vector<int16_t>{0, 0, 200, -200}));
    // Half speed: twice as long, in-between frames blended; the end holds the last frame.
    EXPECT_EQ(engine::resampleForPitch(stereo.data(), 4, 2, 0.5f),
              (std::vector<int16_t>{0, 0, 50, -50, 100, -100, 150, -150, 200, -200, 250, -250, 300, -300, 300,
                                    -300}));
    // No frames, or a pitch of zero, which would never move through the source, give an empty
    // result.
    EXPECT_TRUE(engine::resampleForPitch(stereo.data(), 0, 2, 1.0f).empty());
    EXPECT_TRUE(engine::resampleForPitch(stereo.data(), 4, 2, 0.0f).empty());
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A tenth of a second at 44100 frames per second.
        folder.write("sound/ramp.wav", waveFile(4410));
        folder.write("sound/broken.wav", "RIFF but not really a wave file");
        folder.write("sound/broken.mp3", "not music");
        engine::FileUtils::shared().setResourceRoot(folder.path());
    }
    // The file layer is shared between tests, so the root must not keep pointing at a folder that
    // is about to go.
    void TearDown() override { engine::FileUtils::shared().setResourceRoot(""); }

    TempFolder folder;
};

// SDL_AUDIODRIVER=dummy (set by the test runner) gives a device that mixes into nothing.
TEST_F(AudioTest, EffectsPlayWithPitchPanAndGainOnADevice) {
    // Declared before the Audio object, so the variable outlives it and is put back only after the
    // device is done with.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::Audio audio;
    ASSERT_TRUE(audio.open());
    EXPECT_FALSE(audio.isSilent());
    LogCapture logs;
    audio.preloadEffect("sound/ramp.wav");
    const engine::Audio::EffectId plain = audio.playEffect("sound/ramp.wav");
    const engine::Audio::EffectId high = audio.playEffect("sound/ramp.wav", false, 1.5f, -1.0f, 0.5f);
    // Pitch, pan and gain are all far out of range here; the effect must still play, and without a
    // log line.
    const engine::Audio::EffectId odd = audio.playEffect("sound/ramp.wav", true, -3.0f, 7.0f, 9.0f);
    EXPECT_NE(plain, engine::Audio::kNoEffect);
    EXPECT_NE(high, engine::Audio::kNoEffect);
    EXPECT_NE(odd, engine::Audio::kNoEffect);
    EXPECT_NE(plain, high);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopEffect(high);
    audio.stopEffect(high);  // already stopped: ignored
    audio.unloadEffect("sound/ramp.wav");
    // Unloading does not forbid later use: the effect plays again from its file, here at a pitch
    // not used before.
    EXPECT_NE(audio.playEffect("sound/ramp.wav", false, 0.5f), engine::Audio::kNoEffect);
    audio.stopAllEffects();
    // The message is evaluated only when the check fails, and then there is a first line to show.
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
}

TEST_F(AudioTest, BrokenOrMissingFilesPlaySilentlyWithOneLogLineEach) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::Audio audio;
    ASSERT_TRUE(audio.open());
    LogCapture logs;
    for (int i = 0; i < 3; ++i) {
        // The pitch is 1, 2 and 3 in turn, so the single log line expected below is per file and
        // not per pitch.
        EXPECT_EQ(audio.playEffect("sound/broken.wav", false, 1.0f + i), engine::Audio::kNoEffect);
        EXPECT_EQ(audio.playEffect("sound/missing.wav"), engine::Audio::kNoEffect);
        audio.playMusic("sound/broken.mp3");
    }
    EXPECT_EQ(logs.count("broken.wav"), 1);
    EXPECT_EQ(logs.count("missing.wav"), 1);
    EXPECT_EQ(logs.count("broken.mp3"), 1);
    // Nine failing calls leave three lines in total, one for each file.
    EXPECT_EQ(logs.lines.size(), 3u);
    EXPECT_TRUE(audio.isMusicPlaying());  // the game's view of the music does not depend on the file
}

TEST_F(AudioTest, WithoutADeviceEverythingIsSilentButKeepsItsState) {
    engine::Audio audio;
    {
        // SDL has no driver of this name, so open() fails. The block ends the variable and the
        // first log capture, and the later capture starts empty.
        ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
        LogCapture logs;
        EXPECT_FALSE(audio.open());
        EXPECT_EQ(logs.lines.size(), 1u);
    }
    LogCapture logs;
    EXPECT_TRUE(audio.isSilent());
    EXPECT_EQ(audio.playEffect("sound/ramp.wav", true, 2.0f), engine::Audio::kNoEffect);
    // The same file costs a log line when a device is open; without one it must stay quiet, as the
    // last check confirms.
    audio.preloadMusic("sound/broken.mp3");
    audio.playMusic("sound/broken.mp3");
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    audio.resumeMusic();  // resuming a stopped track does not start it
    EXPECT_FALSE(audio.isMusicPlaying());
    // Volumes are held to the range 0 to 1: 1.7 becomes 1 and -0.2 becomes 0.
    audio.setMusicVolume(1.7f);
    audio.setEffectsVolume(-0.2f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.0f);
    EXPECT_TRUE(logs.lines.empty());
}

// A page opens its device only at the player's first tap: what the game started before then is
// taken up, playing or paused, and a stopped track stays stopped.
TEST_F(AudioTest, ADeviceOpenedLateTakesUpTheTrackStartedBefore) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    LogCapture logs;
    {
        // SDL_mixer keeps one global music state, which the Mix_ calls below read directly. Each
        // case therefore has its own Audio in its own block.
        engine::Audio audio;
        audio.playMusic("sound/ramp.wav");
        ASSERT_TRUE(audio.open());
        // Mix_PlayingMusic() also reports 1 for a paused track, so the paused state is checked
        // separately.
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(Mix_PausedMusic(), 0);
        EXPECT_TRUE(audio.isMusicPlaying());
    }
    {
        engine::Audio audio;
        audio.playMusic("sound/ramp.wav");
        audio.pauseMusic();
        ASSERT_TRUE(audio.open());
        // The pause made before the device existed is carried over to the mixer, and resumeMusic()
        // then acts on the real track.
        EXPECT_EQ(Mix_PausedMusic(), 1);
        EXPECT_FALSE(audio.isMusicPlaying());
        audio.resumeMusic();
        EXPECT_EQ(Mix_PausedMusic(), 0);
        EXPECT_TRUE(audio.isMusicPlaying());
    }
    {
        engine::Audio audio;
        audio.playMusic("sound/ramp.wav");
        audio.stopMusic();
        ASSERT_TRUE(audio.open());
        EXPECT_EQ(Mix_PlayingMusic(), 0);
    }
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
}

}  // namespace
