#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/Math.h"

// Static helpers shared by the whole game: time stamps, the run's random draws, text and colour
// helpers, the game's font, screen metrics and the platform queries.
class Utils {
  public:
    // Milliseconds of the game clock, kept in 32 bits that wrap around; only differences of two
    // readings mean anything. Headless runs read the virtual clock.
    static double getUnixtimeStampMillis();
    // The 32-bit millisecond stamp of a clock reading in seconds (seconds * 1000 + the whole
    // milliseconds of the fraction, wrapping around).
    static int32_t toMillisStamp(double seconds);
    // Whole seconds of the game clock (the same clock as getUnixtimeStampMillis).
    static double getUnittimeStampSecond();
    // Whole seconds of the wall clock: the seed of a run without a chosen seed.
    static unsigned getWallClockSeconds();

    // Starts the run's one random sequence again from this seed (start-up, --seed, tests).
    static void setRandomSeed(unsigned seed);
    // A uniform draw in the closed range low..high from the run's one generator.
    static int randRange(int low, int high);
    // The run's one generator itself, for a board that draws from it.
    static std::mt19937& runGenerator();

    // The decimal form of a number ("-12").
    static std::string convertToString(int value);
    // Splits text at every character of separators; runs count as one and empty pieces are dropped.
    static std::vector<std::string> split(const std::string& text, const std::string& separators);
    // Splits at every occurrence of the separator text, keeping empty pieces ("a,,b" gives "a", "", "b").
    static std::vector<std::string> splitExact(const std::string& text, const std::string& separator);
    // Reads a number like the C library's atoi: leading white space, optional sign, leading digits;
    // 0 when there are none. Values beyond the int range saturate instead of overflowing.
    static int readInt(const std::string& text);
    // The longest start of a UTF-8 text of at most `bytes` bytes that ends on a whole character.
    static std::string cutUtf8(const std::string& text, size_t bytes);

    // 0xRRGGBB as a colour of three bytes.
    static engine::Color3B convertHexColorTo3B(unsigned rgb);
    // 0xRRGGBB as an opaque colour of four bytes.
    static engine::Color4B convertHexColorTo4B(unsigned rgb);
    // 0xRRGGBB with the low 8 bits of alpha.
    static engine::Color4B convertHexColorTo4B(unsigned rgb, int alpha);

    // The game's true-type font, for counters and captions.
    static const char* getFont();
    // The same font, for dialog titles and sentences.
    static const char* getFontEmbed();

    // Visible width of the window in design units.
    static float getDisplayWidth();
    // Visible height of the window in design units.
    static float getDisplayHeight();
    // Centre of the visible window in design units.
    static engine::Vec2 getScreenCenter();
    // True when the engine reports a tablet of the iPad kind (never on the phones the game ships for).
    static bool isIPad();

    // The host's answer to "is the system language simplified Chinese"; false until a query is set.
    static bool isChineseSimplified();
    // Sets the language query (the host bridge at start-up, or a test); none answers false.
    static void setChineseSimplifiedQuery(std::function<bool()> query);
};
