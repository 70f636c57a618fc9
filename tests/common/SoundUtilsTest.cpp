/*
 * Checks the sound helpers without listening to anything. A listener collects the file name of
 * each effect that plays, and the director's virtual clock is stepped by hand, so throttling can
 * be measured in milliseconds. Effects are judged by the played list, music by the state of the
 * shared audio object. The clock, the throttle stamps, the profile switches and the audio object
 * are shared between tests, so the fixture sets them up anew each time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Common/SoundUtils.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Settings.h"
#include "shell/UserData.h"

#include "TemporaryProfile.h"

namespace {

// The shared profile over a store in a temporary folder; the virtual clock starts at 0 and every
// effect that plays is recorded.
class SoundUtilsTest : public ::testing::Test {
  protected:
    // One profile folder serves the whole suite; SetUp turns both switches on again before each
    // test.
    static void SetUpTestSuite() { folder = TemporaryProfile::open("glint_sound_"); }
    static void TearDownTestSuite() { std::filesystem::remove_all(folder); }

    void SetUp() override {
        engine::Director::shared().reset();
        // The stamps are cleared along with the clock, as a stamp from an earlier test would lie
        // ahead of a clock that is back at 0.
        SoundUtils::resetState();
        UserData::sharedUserData()->setSoundEnable(true);
        UserData::sharedUserData()->setMusicEnable(true);
        SoundUtils::setEffectListener([this](const std::string& file) { played.push_back(file); });
    }
    void TearDown() override {
        // The listener captures this fixture object, which is gone after the test, so it must not
        // stay registered.
        SoundUtils::setEffectListener(nullptr);
        engine::Audio::shared().stopMusic();
    }

    // Moves the virtual clock on by whole milliseconds.
    static void wait(int millis) {
        // Steps of at most 50 ms with the rest last: wait(130) steps 50, 50 and 30 ms.
        for (; millis > 0; millis -= 50)
            engine::Director::shared().step((millis < 50 ? millis : 50) / 1000.0f);
    }

    static inline std::filesystem::path folder;
    std::vector<std::string> played;
};

TEST_F(SoundUtilsTest, BurstOfRequestsInOneFramePlaysOnce) {
    wait(1000);
    for (int i = 0; i < 20; ++i) SoundUtils::playBreakStone();
    EXPECT_EQ(played, (std::vector<std::string>{"sound/breakstone.mp3"}));
}

TEST_F(SoundUtilsTest, EveryRequestPushesTheLimitForward) {
    wait(1000);
    // The requests come 40 ms apart, under the limit of 50 ms, and a refused one renews the stamp
    // too. So 25 requests spread over 960 ms give a single sound.
    for (int i = 0; i < 25; ++i) {
        SoundUtils::playBreakIron();
        wait(40);
    }
    EXPECT_EQ(played.size(), 1u);
    // The last pass of the loop has already waited 40 ms, which makes 100 ms since the last
    // request.
    wait(60);
    SoundUtils::playBreakIron();
    EXPECT_EQ(played.size(), 2u);
}

TEST_F(SoundUtilsTest, EachThrottledSoundKeepsItsOwnLimit) {
    struct Case {
        void (*play)();
        const char* file;
        int limit;
    };
    const Case cases[] = {
        {SoundUtils::playChipHit, "sound/chip.wav", 50},
        {SoundUtils::playCollect, "sound/collect.wav", 30},
        {SoundUtils::playBreakStone, "sound/breakstone.mp3", 50},
        {SoundUtils::playBreakCookie, "sound/breakwaffle.mp3", 50},
        {SoundUtils::playBreakIron, "sound/breakiron.mp3", 50},
        {SoundUtils::playBreakEgg, "sound/breakegg.mp3", 30},
        {SoundUtils::playBreakWood, "sound/breakwood.mp3", 30},
        {SoundUtils::playMagicLine, "sound/magic_line.mp3", 30},
    };
    wait(1000);
    for (const Case& c : cases) c.play();  // the first request of each plays, independently of the others
    // This must stop the test on failure, as the loop below indexes played once for each case.
    ASSERT_EQ(played.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(played[i], cases[i].file);

    for (const Case& c : cases) {
        played.clear();
        wait(1000);
        c.play();
        // For the 30 ms collect sound the three requests fall at 0, 25 and 60 ms. The refused one
        // renews the stamp, so the last wait counts from 25 and has to exceed the limit by itself.
        wait(c.limit - 5);
        c.play();  // too soon
        wait(c.limit + 5);
        c.play();
        EXPECT_EQ(played, (std::vector<std::string>{c.file, c.file})) << c.file;
    }
}

TEST_F(SoundUtilsTest, ComboAnswersWhetherItPlayedAndCapsAtNine) {
    // Frames of 1/16 s are exact in binary, so the stamps below are exactly 1000, 1250 and 1375 ms.
    const auto frames = [](int n) {
        for (int i = 0; i < n; ++i) engine::Director::shared().step(0.0625f);
    };
    frames(16);
    EXPECT_TRUE(SoundUtils::playCombo(12));
    frames(4);
    EXPECT_FALSE(SoundUtils::playCombo(2));  // exactly 250 ms later is not "more than" 250 ms
    frames(2);
    EXPECT_FALSE(SoundUtils::playCombo(4));  // 125 ms after the refused request
    // Five frames are 312.5 ms, counted from the refused request at 1375 ms, so the limit of 250
    // ms is passed.
    frames(5);
    EXPECT_TRUE(SoundUtils::playCombo(3));
    EXPECT_EQ(played, (std::vector<std::string>{"sound/9.mp3", "sound/3.mp3"}));
}

TEST_F(SoundUtilsTest, ComboWithSoundOffAnswersFalseButStillTakesItsStamp) {
    wait(1000);
    UserData::sharedUserData()->setSoundEnable(false);
    EXPECT_FALSE(SoundUtils::playCombo(1));
    UserData::sharedUserData()->setSoundEnable(true);
    wait(100);
    EXPECT_FALSE(SoundUtils::playCombo(1));  // the silent request was 100 ms back
    wait(260);
    EXPECT_TRUE(SoundUtils::playCombo(1));
    EXPECT_EQ(played, (std::vector<std::string>{"sound/1.mp3"}));
}

TEST_F(SoundUtilsTest, LandingWithSoundOffLeavesItsStampAlone) {
    wait(1000);
    UserData::sharedUserData()->setSoundEnable(false);
    // Unlike the combo, this sound takes no stamp while sound is off. The next request comes at
    // the same clock time and would be refused if it did.
    SoundUtils::playChipHit();
    UserData::sharedUserData()->setSoundEnable(true);
    SoundUtils::playChipHit();
    EXPECT_EQ(played, (std::vector<std::string>{"sound/chip.wav"}));
}

TEST_F(SoundUtilsTest, FirstRequestAtClockZeroStillThrottles) {
    // The first request is stamped 0, which must not be mistaken for having no stamp, or the
    // second would play as well.
    SoundUtils::playBreakEgg();
    SoundUtils::playBreakEgg();
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(SoundUtilsTest, PlainEffectsFollowTheSoundSwitch) {
    SoundUtils::playClick();
    SoundUtils::playStarLight();
    UserData::sharedUserData()->setSoundEnable(false);
    SoundUtils::playClick();
    SoundUtils::playSuccess();
    EXPECT_EQ(played, (std::vector<std::string>{"sound/click.mp3", "sound/star.mp3"}));
}

TEST_F(SoundUtilsTest, MenuMusicIsNotRestartedAndLevelMusicSwitchesTracks) {
    engine::Audio& audio = engine::Audio::shared();
    SoundUtils::playBgmMain();
    EXPECT_EQ(SoundUtils::getCurrentBgm(), SoundUtils::Bgm::Main);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.45f);
    // Pausing makes a restart visible: if the repeated request started the track again, music
    // would be playing.
    audio.pauseMusic();
    SoundUtils::playBgmMain();  // already the menu music: not started again
    EXPECT_FALSE(audio.isMusicPlaying());

    SoundUtils::playBgmLevel(5);
    EXPECT_EQ(SoundUtils::getCurrentBgm(), SoundUtils::Bgm::Level);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.4f);
}

TEST_F(SoundUtilsTest, StoppedMusicStartsAgainOnTheNextRequest) {
    engine::Audio& audio = engine::Audio::shared();
    SoundUtils::playBgmLevel(3);
    SoundUtils::stopBgm();  // the out-of-moves banner
    EXPECT_FALSE(audio.isMusicPlaying());
    // The same level is asked for again, so the request must not be taken for one whose track is
    // still running.
    SoundUtils::playBgmLevel(3);  // retry
    EXPECT_TRUE(audio.isMusicPlaying());
}

TEST_F(SoundUtilsTest, MusicOffStopsTheMusicAndForgetsTheTrack) {
    engine::Audio& audio = engine::Audio::shared();
    SoundUtils::playBgmMain();
    UserData::sharedUserData()->setMusicEnable(false);
    SoundUtils::playBgmMain();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(SoundUtils::getCurrentBgm(), SoundUtils::Bgm::None);
    UserData::sharedUserData()->setMusicEnable(true);
    // With the track forgotten, this counts as a new request and not as one for the current music.
    SoundUtils::playBgmMain();
    EXPECT_TRUE(audio.isMusicPlaying());
}

}  // namespace
