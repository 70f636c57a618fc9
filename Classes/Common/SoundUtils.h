#pragma once

#include <functional>
#include <string>

// The one place that plays sound: one operation per sound event over the engine's audio service.
// Effects respect the player's sound switch and music the music switch. Sounds that a cascade can
// ask for many times within a few frames are throttled on the game clock: such a sound plays only
// when its previous request (played or not) lies more than its limit back.
class SoundUtils {
  public:
    // Which music this class started last.
    enum class Bgm : int { None = -1, Main = 0, Level = 1 };

    // Pre-loads the effects and both tracks and sets the volumes (once).
    static void initSound();

    // Button tapped.
    static void playClick();
    // Cascade crush with its combo count: "sound/<min(n, 9)>.mp3", 250 ms throttle; true when it played.
    static bool playCombo(int n);
    // Falling piece lands (50 ms throttle; with sound off the request is dropped).
    static void playChipHit();
    // Piece slides sideways into a gap (shares the landing sound and its throttle).
    static void playChipShift();
    // Collected piece flies to the goal display (30 ms throttle).
    static void playCollect();
    // Stone crushed (50 ms throttle).
    static void playBreakStone();
    // Cookie block or layer breaks (50 ms throttle).
    static void playBreakCookie();
    // Iron lock layer breaks (50 ms throttle).
    static void playBreakIron();
    // Egg shell layer breaks (30 ms throttle).
    static void playBreakEgg();
    // Wooden box layer breaks (30 ms throttle).
    static void playBreakWood();
    // Line or cross special fires (30 ms throttle).
    static void playMagicLine();
    // Two pieces start to swap.
    static void playMove();
    // A swap without a match is undone.
    static void playMoveFailed();
    // Row or column special created.
    static void playGetLine();
    // Cross special created.
    static void playGetCross();
    // Wild card created.
    static void playGetWildCard();
    // Wild card fires its beams.
    static void playLaser();
    // A piece turns into a special.
    static void playAddMagic();
    // A level starts.
    static void playGameStart();
    // The goal is reached.
    static void playYouWin();
    // A rewarded video watched to the end brought extra moves.
    static void playExtraMove();
    // The out-of-moves banner is shown.
    static void playGameFail();
    // The level failed dialog is shown.
    static void playGameOver();
    // A goal counter counts down.
    static void playPop();
    // A goal counter counts down; a newly opened level is revealed.
    static void playStar();
    // A star lights on the gauge or lands in the level complete dialog.
    static void playStarLight();
    // The level complete dialog is shown.
    static void playSuccess();

    // Menu music "sound/bgm.mp3" at volume 0.2 (not restarted while it plays).
    static void playBgmMain();
    // Level music "sound/bgm_level.mp3" at volume 0.1, the same for every level.
    static void playBgmLevel(int level);
    // Stops the music and forgets which track ran, so the next request starts its track again.
    static void stopBgm();
    // The music this class started last (None after stopBgm or with music off).
    static Bgm getCurrentBgm();

    // Called with the file name of every effect that plays (diagnostics and tests); none to clear.
    static void setEffectListener(std::function<void(const std::string&)> listener);
    // Forgets every throttle stamp and the music record, as at the start of a run.
    static void resetState();
};
