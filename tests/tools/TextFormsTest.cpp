// The text forms the tools read and write: swaps, play arguments, JSON, picture headers.
#include <gtest/gtest.h>

#include "tools/JsonWriter.h"
#include "tools/MeasuringGraphics.h"
#include "tools/ScenarioOptions.h"
#include "tools/SwapMove.h"

namespace {

TEST(SwapMoveTest, ReadsRowColumnAndDirectionAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        bool ok;
        int row, col, targetRow, targetCol;
    };
    // Rows and columns run from 0 to 8, and up adds one to the row: 3,4,up leads to 4,4. The
    // target is plain arithmetic on the start. Refused texts carry zeros that are not looked at.
    const Case cases[] = {
        {"0,0,right", true, 0, 0, 0, 1},
        {"8,8,left", true, 8, 8, 8, 7},
        {"3,4,up", true, 3, 4, 4, 4},
        {"3,4,down", true, 3, 4, 2, 4},
        {"9,0,up", false, 0, 0, 0, 0},
        {"-1,0,up", false, 0, 0, 0, 0},
        {"1,2", false, 0, 0, 0, 0},
        {"1,,2,up", false, 0, 0, 0, 0},
        {"1,2,up,", false, 0, 0, 0, 0},
        {"1,2,UP", false, 0, 0, 0, 0},
        {"01,2,up", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<SwapMove> move = SwapMove::parse(c.text);
        // Has to be an ASSERT: going on after a mismatch could read an optional that holds
        // nothing.
        ASSERT_EQ(move.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(move->row, c.row) << c.text;
        EXPECT_EQ(move->col, c.col) << c.text;
        EXPECT_EQ(move->targetRow(), c.targetRow) << c.text;
        EXPECT_EQ(move->targetCol(), c.targetCol) << c.text;
        // Reading and writing are exact opposites, which is why a form such as 01 is refused: it
        // would come back as 1.
        EXPECT_EQ(move->text(), c.text);
    }
}

TEST(ScenarioOptionsTest, ReadsAFullCommandLine) {
    ScenarioOptions options;
    std::string error;
    // 4294967295 is the largest seed that fits in 32 bits; the next number is among the refused
    // ones in the test below.
    ASSERT_TRUE(ScenarioOptions::parse({"--level", "12", "--seed", "4294967295", "--swap", "1,2,up", "--swap",
                                        "3,3,left", "--host", "video"},
                                       options, error))
        << error;
    EXPECT_EQ(options.level, 12);
    EXPECT_EQ(options.seed, 4294967295u);
    ASSERT_EQ(options.swaps.size(), 2u);
    EXPECT_EQ(options.swaps[1], (SwapMove{3, 3, SwapDirection::Left}));
    EXPECT_EQ(options.host, ToolHost::Video);

    // The same options object is used again on purpose: the seed and host of the first command
    // line must fall back to their defaults and not linger.
    ASSERT_TRUE(ScenarioOptions::parse({"--line-file", "x.line"}, options, error)) << error;
    EXPECT_EQ(options.seed, ScenarioOptions::kDefaultSeed);
    EXPECT_EQ(options.host, ToolHost::None);
}

TEST(ScenarioOptionsTest, RefusesBadArgumentsNamingThem) {
    // A level or a line file is needed, but not both, and neither a repeated level nor an option
    // without its value is let through.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--level", "1", "--line-file", "x"},
        {"--level", "0"},
        {"--level", "71"},
        {"--level", "1", "--level", "2"},
        {"--level"},
        {"--level", "1", "--seed", "4294967296"},
        {"--level", "1", "--seed", "-3"},
        {"--level", "1", "--swap", "1,2,sideways"},
        {"--level", "1", "--host", "phone"},
        {"--level", "1", "--fast"},
    };
    for (const auto& args : bad) {
        ScenarioOptions options;
        std::string error;
        EXPECT_FALSE(ScenarioOptions::parse(args, options, error)) << testing::PrintToString(args);
        EXPECT_FALSE(error.empty());
    }
}

TEST(JsonWriterTest, WritesNestedValuesWithOneLayoutAndEscapes) {
    JsonWriter out;
    out.beginObject();
    out.key("a").value(1);
    // Each call to values adds an array of its own inside the list, so the empty one shows up as
    // [] and is not dropped.
    out.key("list").beginArray().values({1, 2}).values({}).null().endArray();
    out.key("text").value("q\"\\\n\x01");
    out.key("ok").value(false);
    // The second argument is the number of decimals: 0.12345 with 3 comes out as 0.123.
    out.key("rate").value(0.12345, 3);
    out.endObject();
    EXPECT_EQ(out.text(),
              "{\"a\": 1, \"list\": [[1, 2], [], null], \"text\": \"q\\\"\\\\\\n\\u0001\", \"ok\": false, "
              "\"rate\": 0.123}");
}

TEST(MeasuringGraphicsTest, ReadsPngAndJpegSizesFromTheirHeaders) {
    // The length is given because the text holds zero bytes and would otherwise end at the first.
    // The 24 bytes are 8 of signature, 4 of chunk length, 4 of chunk name, then width 0x400 = 1024
    // and height 0x3e5 = 997, high byte first.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x04\0\0\0\x03\xe5", 24);
    int w = 0, h = 0;
    ASSERT_TRUE(MeasuringGraphics::readPictureSize(png, w, h));
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 997);
    // SOI, an APP0 segment of 4 bytes, then a baseline frame header: height 1920, width 1080.
    std::string jpeg("\xff\xd8\xff\xe0\0\x04\0\0\xff\xc0\0\x11\x08\x07\x80\x04\x38\x03", 18);
    // The reader has to step over the APP0 segment, whose length of 4 counts its own two bytes. In
    // the frame header the height comes before the width: 0x0780 = 1920, then 0x0438 = 1080.
    ASSERT_TRUE(MeasuringGraphics::readPictureSize(jpeg, w, h));
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1920);
    EXPECT_FALSE(MeasuringGraphics::readPictureSize("GIF89a....", w, h));
    // Twenty bytes end right after the width, so a header cut off before its height is refused.
    EXPECT_FALSE(MeasuringGraphics::readPictureSize(png.substr(0, 20), w, h));
}

}  // namespace
