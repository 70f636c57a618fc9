#include <gtest/gtest.h>

#include <string>

#include "shell/host/HostText.h"

namespace {

TEST(HostTextTest, TextSurvivesTheTripThroughUtf16) {
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"ca-app-pub-0000/1111", u"ca-app-pub-0000/1111"},
        {"caf\xC3\xA9", u"caf\u00E9"},
        {"\xE5\x8D\x95\xE5\x85\x83", u"\u5355\u5143"},
        {"\xF0\x9F\x98\x80!", u"\U0001F600!"},  // beyond the first 65536: a surrogate pair
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HostText::toUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(HostText::toUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(HostTextTest, BrokenInputBecomesReplacementCharacters) {
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},          // a byte that starts nothing
        {"a\xC3", u"a\uFFFD"},  // cut short at the end
        {"\xE5\x8D"
         "x",
         u"\uFFFDx"},                     // cut short before a plain character
        {"\xC0\xAF", u"\uFFFD"},          // an over-long form of '/'
        {"\xED\xA0\x80", u"\uFFFD"},      // a surrogate written as UTF-8
        {"\xF4\x90\x80\x80", u"\uFFFD"},  // beyond U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(HostText::toUtf16(c.utf8), c.utf16);

    const char16_t lone[] = {u'x', 0xD83D, u'y', 0xDE00};
    EXPECT_EQ(HostText::toUtf8(lone, 4), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
    EXPECT_EQ(HostText::toUtf8(nullptr, 3), "");
}

}  // namespace
