/*
 * Turns game events into sound files and hands them to the engine's audio service. A throttled
 * effect passes playThrottled first, then the sound switch in playIfSoundOn, then playFile, which
 * also tells the listener; the others start at the switch. Music goes through playBgm, which
 * records the track it started so that a repeated request does not restart it. The throttle
 * stamps, that record, the listener and the pre-load flag live in one SoundState for the whole
 * process.
 */
#include "Common/SoundUtils.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "Common/Utils.h"
#include "engine/Audio.h"
#include "shell/UserData.h"

namespace {

// The numbered combo sounds are not listed here; initSound builds their names in a loop.
const char* const kPreloadedEffects[] = {
    "sound/click.mp3",           "sound/alarm.mp3",        "sound/gameover.mp3", "sound/pop.mp3",
    "sound/retry.mp3",           "sound/useitem.mp3",      "sound/clock.mp3",    "sound/chip.wav",
    "sound/hit_1.mp3",           "sound/hit_2.mp3",        "sound/hit_3.mp3",    "sound/hit_4.mp3",
    "sound/star1.mp3",           "sound/star.mp3",         "sound/hint.mp3",     "sound/move.mp3",
    "sound/movefailed.mp3",      "sound/magic_line.mp3",   "sound/magic_wc.mp3", "sound/magic_get_line.mp3",
    "sound/magic_get_cross.mp3", "sound/magic_get_wc.mp3", "sound/laser.mp3",    "sound/laser_real.mp3",
    "sound/gamestart.mp3",       "sound/youwin.mp3",       "sound/addmagic.mp3", "sound/extramove.mp3",
    "sound/getcoin.mp3",
};
// Bounds both the pre-load loop and the clamp in playCombo, so raising it needs a file for each
// added number.
const int kComboSounds = 9;  // "sound/1.mp3" .. "sound/9.mp3"
const char* const kMusicLevel = "sound/bgm_level.mp3";
const char* const kMusicMain = "sound/bgm.mp3";
const float kMainMusicVolume = 0.45f;
const float kLevelMusicVolume = 0.4f;
const float kEffectsVolume = 0.6f;

// One request stamp per throttled sound; empty means never requested.
struct Throttle {
    // Optional rather than a zero default, because 0 is itself a valid reading of the wrapping
    // clock.
    std::optional<int32_t> lastRequest;
};

struct SoundState {
    bool soundInit = false;
    Throttle combo, chip, collect, breakStone, breakCookie, breakIron, breakEgg, breakWood, magicLine;
    SoundUtils::Bgm currentBgm = SoundUtils::Bgm::None;
    std::function<void(const std::string&)> listener;
};

// Built on first use, so a caller running during static initialisation still finds it ready.
SoundState& state() {
    static SoundState s;
    return s;
}

// Asked again on each request, so a changed switch takes effect with the next sound.
bool soundOn() {
    return UserData::sharedUserData()->isSoundEnable();
}

// Reached only through playIfSoundOn, so the listener hears of effects that passed the switch and
// any throttle, not of dropped requests.
void playFile(const std::string& file) {
    engine::Audio::shared().playEffect(file, false, 1.0f, 0.0f, 1.0f);
    if (state().listener) state().listener(file);
}

bool playIfSoundOn(const std::string& file) {
    if (!soundOn()) return false;
    playFile(file);
    return true;
}

// Plays when this sound was never asked for or its previous request lies more than the limit back
// (a 32-bit difference, so a wrap of the stamp does not matter); every request becomes the previous.
bool playThrottled(Throttle& throttle, int limitMillis, const std::string& file) {
    const auto now = static_cast<int32_t>(Utils::getUnixtimeStampMillis());
    bool allowed = true;
    if (throttle.lastRequest) {
        // Subtracting as unsigned keeps the distance right across the wrap: from 2147483640 to
        // -2147483640 it gives 16 ms.
        const auto elapsed =
            static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(*throttle.lastRequest));
        allowed = elapsed > limitMillis;
    }
    // Stamped even when the request is refused, so a steady stream stays silent after its first
    // sound. With a limit of 50, requests at 0, 40 and 80 play only the first; one at 131 plays
    // again, 51 ms after the last.
    throttle.lastRequest = now;
    return allowed && playIfSoundOn(file);
}

// Starts a track unless it is the one already started; with music off, stops the music instead.
void playBgm(SoundUtils::Bgm track, float volume, const char* file) {
    engine::Audio& audio = engine::Audio::shared();
    SoundState& s = state();
    // Set before the checks below, so a repeated request for the running track still applies its
    // volume.
    audio.setMusicVolume(volume);
    if (!UserData::sharedUserData()->isMusicEnable()) {
        audio.stopMusic();
        // Without this, asking for the same track after music is switched back on would meet the
        // early return below and stay silent.
        s.currentBgm = SoundUtils::Bgm::None;
        return;
    }
    if (s.currentBgm == track) return;
    s.currentBgm = track;
    audio.stopMusic();
    audio.playMusic(file, true);
}

}  // namespace

void SoundUtils::initSound() {
    SoundState& s = state();
    // resetState leaves this flag alone, so the files are pre-loaded once per process.
    if (s.soundInit) return;
    engine::Audio& audio = engine::Audio::shared();
    for (const char* file : kPreloadedEffects) audio.preloadEffect(file);
    for (int n = 1; n <= kComboSounds; ++n)
        audio.preloadEffect("sound/" + Utils::convertToString(n) + ".mp3");
    audio.preloadMusic(kMusicLevel);
    audio.preloadMusic(kMusicMain);
    audio.setMusicVolume(kMainMusicVolume);
    audio.setEffectsVolume(kEffectsVolume);
    s.soundInit = true;
}

void SoundUtils::playClick() {
    playIfSoundOn("sound/click.mp3");
}

bool SoundUtils::playCombo(int n) {
    // Counts below 1 use the first sound and counts above 9 the last: 0 gives "sound/1.mp3", 12
    // gives "sound/9.mp3".
    const int sound = std::clamp(n, 1, kComboSounds);
    // All combo numbers share one stamp: after combo 3 at 1000 ms, combo 4 at 1200 ms is dropped,
    // and the next can play from 1451 ms.
    return playThrottled(state().combo, 250, "sound/" + Utils::convertToString(sound) + ".mp3");
}

void SoundUtils::playChipHit() {
    // With sound off the landing request is dropped before it touches its stamp.
    if (!soundOn()) return;
    playThrottled(state().chip, 50, "sound/chip.wav");
}

void SoundUtils::playChipShift() {
    playChipHit();
}

// Unlike playChipHit, a request made with sound off still moves the stamp here, since
// playThrottled stamps before the switch is read. The break sounds and playMagicLine behave the
// same way.
void SoundUtils::playCollect() {
    playThrottled(state().collect, 30, "sound/collect.wav");
}
void SoundUtils::playBreakStone() {
    playThrottled(state().breakStone, 50, "sound/breakstone.mp3");
}
void SoundUtils::playBreakCookie() {
    playThrottled(state().breakCookie, 50, "sound/breakwaffle.mp3");
}
void SoundUtils::playBreakIron() {
    playThrottled(state().breakIron, 50, "sound/breakiron.mp3");
}
void SoundUtils::playBreakEgg() {
    playThrottled(state().breakEgg, 30, "sound/breakegg.mp3");
}
void SoundUtils::playBreakWood() {
    playThrottled(state().breakWood, 30, "sound/breakwood.mp3");
}
void SoundUtils::playMagicLine() {
    playThrottled(state().magicLine, 30, "sound/magic_line.mp3");
}

// From here to playSuccess there is no throttle: with sound on, two calls in one frame play twice.
void SoundUtils::playMove() {
    playIfSoundOn("sound/move.mp3");
}
void SoundUtils::playMoveFailed() {
    playIfSoundOn("sound/movefailed.mp3");
}
void SoundUtils::playGetLine() {
    playIfSoundOn("sound/magic_get_line.mp3");
}
void SoundUtils::playGetCross() {
    playIfSoundOn("sound/magic_get_cross.mp3");
}
void SoundUtils::playGetWildCard() {
    playIfSoundOn("sound/magic_get_wc.mp3");
}
void SoundUtils::playLaser() {
    playIfSoundOn("sound/laser.mp3");
}
void SoundUtils::playAddMagic() {
    playIfSoundOn("sound/addmagic.mp3");
}
void SoundUtils::playGameStart() {
    playIfSoundOn("sound/gamestart.mp3");
}
void SoundUtils::playYouWin() {
    playIfSoundOn("sound/youwin.mp3");
}
void SoundUtils::playExtraMove() {
    playIfSoundOn("sound/extramove.mp3");
}
void SoundUtils::playGameFail() {
    playIfSoundOn("sound/gamefail.mp3");
}
void SoundUtils::playGameOver() {
    playIfSoundOn("sound/gameover.mp3");
}
void SoundUtils::playPop() {
    playIfSoundOn("sound/pop.mp3");
}
void SoundUtils::playStar() {
    playIfSoundOn("sound/star1.mp3");
}
void SoundUtils::playStarLight() {
    playIfSoundOn("sound/star.mp3");
}
void SoundUtils::playSuccess() {
    playIfSoundOn("sound/success.mp3");
}

void SoundUtils::playBgmMain() {
    playBgm(Bgm::Main, kMainMusicVolume, kMusicMain);
}

// Moving from one level to the next keeps the music running, because the recorded track is already
// Level.
void SoundUtils::playBgmLevel(int level) {
    playBgm(Bgm::Level, kLevelMusicVolume, kMusicLevel);
}

// The record is cleared as well: otherwise a retry after the out-of-moves banner stopped the level
// music would ask for the same track again and stay silent.
void SoundUtils::stopBgm() {
    engine::Audio::shared().stopMusic();
    state().currentBgm = Bgm::None;
}

// Answers from the record, not from the audio service: switching music off changes it only at the
// next playBgm, stopBgm or resetState call.
SoundUtils::Bgm SoundUtils::getCurrentBgm() {
    return state().currentBgm;
}

void SoundUtils::setEffectListener(std::function<void(const std::string&)> listener) {
    state().listener = std::move(listener);
}

// Keeps the listener and the pre-load flag, and does not stop music that is playing.
void SoundUtils::resetState() {
    SoundState& s = state();
    // A Throttle added to SoundState must be added to this list too, or its stamp survives the
    // reset.
    for (Throttle* t : {&s.combo, &s.chip, &s.collect, &s.breakStone, &s.breakCookie, &s.breakIron,
                        &s.breakEgg, &s.breakWood, &s.magicLine}) {
        t->lastRequest.reset();
    }
    s.currentBgm = Bgm::None;
}
