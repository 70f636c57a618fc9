/*
 * Parses small property lists written as strings and checks the values, the fallbacks and the
 * refusals. A successful parse is asserted before its result is used, since the lookups go through
 * that result. A failed parse fills an error string, of which only a telling fragment is compared,
 * so the full wording may change. The number checks also go on into a particle configuration, to
 * show that limits hold where values are used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ParticleSystem.h"
#include "engine/PropertyList.h"

using engine::PlistValue;
using engine::PropertyList;

namespace {

// Inserts the body as it stands, without escaping, so a test can pass malformed content inside a
// sound root. Cases with a broken or missing root write out the whole document.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>";
}

TEST(PropertyListTest, ReadsEveryValueType) {
    const auto v = PropertyList::parse(plist(
        "<dict><key>s</key><string>text</string><key>i</key><integer>-7</integer><key>r</key><real>0.25</"
        "real>"
        "<key>t</key><true/><key>f</key><false/><key>e</key><string/>"
        "<key>a</key><array><integer>1</integer><dict><key>x</key><real>2</real></dict></array></dict>"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->string("s"), "text");
    // Integers and reals both come back as double. Exact comparison works because -7 and 0.25 have
    // exact binary forms.
    EXPECT_EQ(v->number("i"), -7.0);
    EXPECT_EQ(v->number("r"), 0.25);
    EXPECT_TRUE(v->find("t")->asBool());
    // The fallback is true, so a false answer can only come from the element itself.
    EXPECT_FALSE(v->find("f")->asBool(true));
    // An element that is present but empty counts as found; the fallback is for missing keys.
    EXPECT_EQ(v->string("e", "fallback"), "");
    EXPECT_EQ(v->number("missing", 3.0), 3.0);
    ASSERT_EQ(v->find("a")->array().size(), 2u);
    EXPECT_EQ(v->find("a")->array()[1].number("x"), 2.0);
    // Asking a non-dict for members is harmless.
    EXPECT_EQ(v->find("s")->find("x"), nullptr);
    EXPECT_TRUE(v->find("i")->dict().empty());
}

TEST(PropertyListTest, ReadsDataAndDates) {
    // Base64 may be wrapped over lines and indented, with or without its closing padding.
    const auto v = PropertyList::parse(
        plist("<dict><key>padded</key><data>\n  SGVs\n  bG8=\n</data><key>bare</key><data>SGVsbG8</data>"
              "<key>two</key><data>SGk=</data><key>none</key><data/>"
              "<key>when</key><date>2026-12-24T09:30:00Z</date></dict>"));
    ASSERT_TRUE(v);
    const std::vector<unsigned char> hello{'H', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(v->find("padded")->type(), PlistValue::Type::Data);
    // Whitespace is skipped before the symbols are grouped in fours. Without padding, 7 symbols
    // make one full group of 3 bytes and a rest of 3 symbols carrying 2 bytes, 5 in all.
    EXPECT_EQ(v->find("padded")->data(), hello);
    EXPECT_EQ(v->find("bare")->data(), hello);
    EXPECT_EQ(v->find("two")->data(), (std::vector<unsigned char>{'H', 'i'}));
    EXPECT_TRUE(v->find("none")->data().empty());
    EXPECT_EQ(v->find("when")->type(), PlistValue::Type::Date);
    EXPECT_EQ(v->string("when"), "2026-12-24T09:30:00Z");
    // Neither is a number or text of its own.
    EXPECT_EQ(v->number("padded", -1.0), -1.0);
    // Unlike number() above, string() doesn't use its fallback here: the key exists, so a value
    // without text gives an empty string.
    EXPECT_EQ(v->string("padded", "x"), "");
    EXPECT_TRUE(v->find("when")->data().empty());
}

TEST(PropertyListTest, BrokenDocumentsAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::string xml;
        const char* reason;
    };
    // The 70 arrays are properly closed, so the document is sound XML and only its depth can cause
    // the refusal.
    std::string deep;
    for (int i = 0; i < 70; ++i) deep += "<array>";
    for (int i = 0; i < 70; ++i) deep += "</array>";
    // The base64 cases turn on counts. Five symbols leave one over, whose 6 bits can't fill a
    // byte. Six symbols with three padding signs make nine, one more than two groups of four.
    const Case cases[] = {
        {"truncated", "<plist><dict><key>a</key>", "XML"},
        {"no plist root", "<dict></dict>", "root"},
        {"empty plist", plist(""), "no value"},
        {"key without value", plist("<dict><key>a</key></dict>"), "no value"},
        {"value without key", plist("<dict><string>a</string></dict>"), "expected <key>"},
        {"bad number", plist("<dict><key>n</key><integer>ten</integer></dict>"), "bad number"},
        {"unknown element", plist("<dict><key>d</key><uid>2020</uid></dict>"), "unknown element"},
        {"data with a stray character", plist("<dict><key>d</key><data>SGVs*bG8=</data></dict>"), "base64"},
        {"data after its padding", plist("<dict><key>d</key><data>SGU=bG8=</data></dict>"), "base64"},
        {"data of a single symbol", plist("<dict><key>d</key><data>SGVsb</data></dict>"), "base64"},
        {"padding past a group", plist("<dict><key>d</key><data>SGVsbA===</data></dict>"), "base64"},
        {"date without a time", plist("<dict><key>d</key><date>2020</date></dict>"), "bad date"},
        {"date of month 13", plist("<dict><key>d</key><date>2026-13-01T00:00:00Z</date></dict>"), "bad date"},
        {"date without its zone", plist("<dict><key>d</key><date>2026-12-24T09:30:00</date></dict>"),
         "bad date"},
        {"nested too deeply", plist(deep), "nested too deeply"},
    };
    // The case's name goes into each message, because all cases share these two checks.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PropertyList::parse(c.xml, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

// Numbers no asset can hold: NaN and infinities (a frame there is invisible), integers beyond 64
// bits are refused with the document; numbers beyond a float or an int are clamped where they are
// used, never converted with an undefined result.
TEST(PropertyListTest, NumbersNoAssetCanHoldAreRefusedOrClamped) {
    // 1e400 is beyond the range of a double, and the 20-digit integer is beyond
    // 9223372036854775807.
    for (const char* number : {"<real>nan</real>", "<real>-inf</real>", "<real>infinity</real>",
                               "<real>1e400</real>", "<integer>99999999999999999999</integer>"}) {
        std::string error;
        EXPECT_FALSE(
            PropertyList::parse(plist(std::string("<dict><key>n</key>") + number + "</dict>"), &error))
            << number;
        EXPECT_NE(error.find("bad number"), std::string::npos) << number << ": " << error;
    }
    const auto v =
        PropertyList::parse(plist("<dict><key>maxParticles</key><real>3e9</real><key>huge</key><real>1e300</"
                                  "real><key>text</key><string>"
                                  "nan</string><key>low</key><integer>-9000000000</integer><key>emitterType</"
                                  "key><real>1.9</real></dict>"));
    ASSERT_TRUE(v);
    // whole() limits to the range of int and drops the fraction: 3e9 becomes the largest int,
    // -9000000000 the smallest, and 1.9 becomes 1.
    EXPECT_EQ(v->whole("maxParticles"), 2147483647);
    // Written as a subtraction because 2147483648 doesn't fit an int, so its negation wouldn't be
    // an int constant.
    EXPECT_EQ(v->whole("low"), -2147483647 - 1);
    EXPECT_EQ(v->whole("emitterType"), 1);
    // 1e300 is a valid double but too large for a float, so number() must already have limited it;
    // casting an out-of-range value would be undefined.
    EXPECT_EQ(static_cast<float>(v->number("huge")), 3.40282347e38f);
    // A string element isn't checked as a number while parsing, so "nan" is accepted as text and
    // number() returns the fallback.
    EXPECT_EQ(v->number("text", 4.0), 4.0);
    const engine::ParticleSystem::Config config = engine::ParticleSystem::configFromDict(*v);
    EXPECT_EQ(config.maxParticles, 2147483647);
    // The mode is chosen from the whole part, so 1.9 counts as 1.
    EXPECT_EQ(config.mode, engine::ParticleSystem::EmitterMode::Radius);

    // The 64-bit ends: read and written back whole (through a double the top one rounds past the range).
    const auto ends =
        PropertyList::parse(plist("<dict><key>top</key><integer>9223372036854775807</integer>"
                                  "<key>bottom</key><integer>-9223372036854775808</integer></dict>"));
    ASSERT_TRUE(ends);
    // The same stored value is limited to int here, yet printed in full below, so the limit
    // applies on reading and not on storing.
    EXPECT_EQ(ends->whole("top"), 2147483647);
    EXPECT_EQ(ends->find("top")->asString(), "9223372036854775807");
    EXPECT_EQ(ends->find("bottom")->asString(), "-9223372036854775808");
}

}  // namespace
