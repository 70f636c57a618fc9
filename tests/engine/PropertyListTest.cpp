#include <gtest/gtest.h>

#include <string>

#include "engine/PropertyList.h"

using engine::PlistValue;
using engine::PropertyList;

namespace {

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
    EXPECT_EQ(v->number("i"), -7.0);
    EXPECT_EQ(v->number("r"), 0.25);
    EXPECT_TRUE(v->find("t")->asBool());
    EXPECT_FALSE(v->find("f")->asBool(true));
    EXPECT_EQ(v->string("e", "fallback"), "");
    EXPECT_EQ(v->number("missing", 3.0), 3.0);
    ASSERT_EQ(v->find("a")->array().size(), 2u);
    EXPECT_EQ(v->find("a")->array()[1].number("x"), 2.0);
    // Asking a non-dict for members is harmless.
    EXPECT_EQ(v->find("s")->find("x"), nullptr);
    EXPECT_TRUE(v->find("i")->dict().empty());
}

TEST(PropertyListTest, BrokenDocumentsAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::string xml;
        const char* reason;
    };
    std::string deep;
    for (int i = 0; i < 70; ++i) deep += "<array>";
    for (int i = 0; i < 70; ++i) deep += "</array>";
    const Case cases[] = {
        {"truncated", "<plist><dict><key>a</key>", "XML"},
        {"no plist root", "<dict></dict>", "root"},
        {"empty plist", plist(""), "no value"},
        {"key without value", plist("<dict><key>a</key></dict>"), "no value"},
        {"value without key", plist("<dict><string>a</string></dict>"), "expected <key>"},
        {"bad number", plist("<dict><key>n</key><integer>ten</integer></dict>"), "bad number"},
        {"unknown element", plist("<dict><key>d</key><date>2020</date></dict>"), "unknown element"},
        {"nested too deeply", plist(deep), "nested too deeply"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PropertyList::parse(c.xml, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
