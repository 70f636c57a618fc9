/*
 * Checks a set of small helpers: seeded random draws, millisecond stamps that wrap, text
 * splitting, colours from hex values and a language query answered by a callback. The seed and the
 * callback are global, so the tests that depend on them set them first.
 */
#include <gtest/gtest.h>

#include <set>

#include "Common/Utils.h"

namespace {

TEST(Utils, DrawsStayInsideTheClosedRangeAndRepeatFromTheSeed) {
    Utils::setRandomSeed(7);
    std::set<int> seen;
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        const int r = Utils::randRange(2, 3);
        seen.insert(r);
        first.push_back(r);
        EXPECT_EQ(Utils::randRange(5, 5), 5);
        // The range holds 2^32 values, one more than a 32-bit unsigned number can count.
        const int wide = Utils::randRange(-2147483647 - 1, 2147483647);  // the whole int range
        (void)wide;
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3}));

    Utils::setRandomSeed(7);
    for (int expected : first) {
        EXPECT_EQ(Utils::randRange(2, 3), expected);
        // The unused draws are repeated in the same order, as each may move the generator on and
        // so change the next result.
        Utils::randRange(5, 5);
        Utils::randRange(-2147483647 - 1, 2147483647);
    }
    EXPECT_EQ(Utils::randRange(4, 1), 4);  // an empty range answers its low end instead of dividing by zero
}

TEST(Utils, StampsDifferByTheElapsedMillisecondsAcrossTheWrap) {
    EXPECT_EQ(Utils::toMillisStamp(12.345678), 12345);
    // 2^31 ms is where the signed 32-bit stamp wraps.
    const double beforeWrap = 2147483.647 - 0.02;
    const int32_t a = Utils::toMillisStamp(beforeWrap);
    const int32_t b = Utils::toMillisStamp(beforeWrap + 0.040);
    EXPECT_GT(a, 0);
    EXPECT_LT(b, 0);
    // Unsigned subtraction wraps, where signed subtraction would overflow. The stamps lie 20 ms
    // before and 20 ms after the wrap, so the result is 40.
    EXPECT_EQ(static_cast<int32_t>(static_cast<uint32_t>(b) - static_cast<uint32_t>(a)), 40);
}

TEST(Utils, TextHelpers) {
    EXPECT_EQ(Utils::convertToString(-12), "-12");
    EXPECT_EQ(Utils::convertToString(0), "0");
    EXPECT_EQ(Utils::split(",,3,,4,", ","), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(Utils::split("<>a:1<>b:2", "<>"), (std::vector<std::string>{"a:1", "b:2"}));
    EXPECT_TRUE(Utils::split(",,,", ",").empty());
}

TEST(Utils, ColoursTakeTheirBytesFromTheHexValue) {
    EXPECT_EQ(Utils::convertHexColorTo3B(0x12A4F0), (engine::Color3B{0x12, 0xA4, 0xF0}));
    EXPECT_EQ(Utils::convertHexColorTo4B(0xFF8000), (engine::Color4B{255, 128, 0, 255}));
    // Only the low eight bits of alpha count: 511 is 0x1FF and gives 255, 256 is 0x100 and gives
    // 0.
    EXPECT_EQ(Utils::convertHexColorTo4B(0x010203, 511).a, 255);
    EXPECT_EQ(Utils::convertHexColorTo4B(0x010203, 256).a, 0);
    EXPECT_EQ(Utils::convertHexColorTo4B(0xAB010203, 64),
              (engine::Color4B{1, 2, 3, 64}));  // bits above 23 ignored
}

TEST(Utils, LanguageQueryAnswersFalseUntilTheHostAnswers) {
    Utils::setChineseSimplifiedQuery(nullptr);
    EXPECT_FALSE(Utils::isChineseSimplified());
    Utils::setChineseSimplifiedQuery([] { return true; });
    EXPECT_TRUE(Utils::isChineseSimplified());
    Utils::setChineseSimplifiedQuery(nullptr);
}

}  // namespace
