// Both language files hold every text the game asks for, with the number of integer conversions its
// callers pass, and each language's font draws every character of its texts.
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "AssetFiles.h"

namespace {

// Texts in this list must hold exactly one conversion, spelled "%d". Another form such as "%5d",
// or a second conversion, fails the comparison.
const char* const kFormatKeys[] = {"LEVEL",        "LEVEL_DONE",  "LEVEL_FAILED", "SCORE",
                                   "GOAL_COLLECT", "GOAL_BUBBLE", "GOAL_RESCUE",  "GOAL_BRING",
                                   "GOAL_STONE",   "GOAL_ICE"};  // ice levels: no built-in level has one yet
// These must be non-empty and free of conversions; a literal "%%" is allowed because conversions()
// leaves it out.
const char* const kPlainKeys[] = {"COLLECT_FAILED", "OUT_OF_MOVE", "OPTIONS", "LEVELS",
                                  "MOVES",          "COLLECT",     "GOAL"};
const char* const kLanguages[] = {"language/en.json", "language/cn.json"};

// The printf conversions of a text ("%d", "%s", ...); "%%" is not one.
std::vector<std::string> conversions(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        size_t j = i + 1;
        // Skips flags, width, precision and length modifiers to reach the conversion letter. For
        // "%5d" with i at 0, j passes the 5 and stops at 2, so the recorded piece is 3 characters
        // long.
        while (j < text.size() && std::string("-+ #0123456789.hlLqjzt").find(text[j]) != std::string::npos)
            ++j;
        // A percent sign with no letter after it is still recorded, so such a text fails both key
        // checks.
        if (j >= text.size()) {
            out.push_back(text.substr(i));
            break;
        }
        if (text[j] != '%') out.push_back(text.substr(i, j - i + 1));
        // Resuming after j steps over the second sign of "%%". Otherwise "100%% done" would yield
        // "% d", since a space counts as a flag.
        i = j;
    }
    return out;
}

// Decodes UTF-8 and expects well-formed input: the first byte of each character alone decides how
// many bytes are consumed.
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask drops the length bits of the lead byte. For the bytes E4 BD A0, len is 3 and
        // the mask 0x0F, leaving 4; the two following bytes add six bits each, giving 0x13D and
        // then 0x4F60.
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        // The size check keeps a sequence cut off at the end of the text from reading past it.
        for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// An unreadable file gives a null value, which the isObject() check in the key test reports.
Json::Value readLanguage(const std::string& name) {
    auto text = assetfiles::readText(assetfiles::path("ipadhd", name));
    Json::Value root;
    if (!text) return root;
    Json::Reader().parse(*text, root, false);
    return root;
}

}  // namespace

TEST(Conversions, CountsOnlyRealConversions) {
    EXPECT_EQ(conversions("Level %d"), std::vector<std::string>{"%d"});
    EXPECT_EQ(conversions("100%% done"), std::vector<std::string>{});
    EXPECT_EQ(conversions("%s and %5d"), (std::vector<std::string>{"%s", "%5d"}));
    EXPECT_EQ(conversions("trailing %"), std::vector<std::string>{"%"});
}

TEST(Languages, EveryKeyIsTextWithTheConversionsItsCallerPasses) {
    for (const char* file : kLanguages) {
        Json::Value root = readLanguage(file);
        ASSERT_TRUE(root.isObject()) << file << " does not parse as a JSON object";
        for (const char* key : kFormatKeys) {
            // A missing key reads as null and fails here, before asString() is called on it.
            ASSERT_TRUE(root[key].isString()) << file << ": " << key;
            EXPECT_EQ(conversions(root[key].asString()), std::vector<std::string>{"%d"})
                << file << ": " << key;
        }
        for (const char* key : kPlainKeys) {
            ASSERT_TRUE(root[key].isString()) << file << ": " << key;
            EXPECT_FALSE(root[key].asString().empty()) << file << ": " << key;
            EXPECT_TRUE(conversions(root[key].asString()).empty()) << file << ": " << key;
        }
    }
}

TEST(Languages, EachFontDrawsEveryCharacterOfItsTexts) {
    ASSERT_EQ(TTF_Init(), 0);
    struct Case {
        const char* folder;
        std::vector<const char*> files;
    };
    // The Chinese font replaces the English one for Chinese players, so it must draw both.
    const Case cases[] = {{"ipadhd", {"language/en.json"}},
                          {"ipadhd_cn", {"language/en.json", "language/cn.json"}}};
    for (const Case& c : cases) {
        TTF_Font* font = TTF_OpenFont(assetfiles::path(c.folder, "font/GROBOLD.ttf").c_str(), 40);
        ASSERT_NE(font, nullptr) << c.folder << "/font/GROBOLD.ttf: " << TTF_GetError();
        EXPECT_TRUE(assetfiles::exists(assetfiles::path(c.folder, "font/GROBOLD-LICENSE.txt"))) << c.folder;
        // Holds each missing character once, so the reported size counts distinct characters.
        std::u32string lacking;
        for (const char* file : c.files) {
            Json::Value root = readLanguage(file);
            for (const auto& key : root.getMemberNames())
                for (char32_t cp : codePoints(root[key].asString()))
                    if (!TTF_GlyphIsProvided32(font, cp) && lacking.find(cp) == std::u32string::npos)
                        lacking += cp;
        }
        EXPECT_TRUE(lacking.empty()) << c.folder << " font lacks " << lacking.size() << " characters";
        // Digits are checked separately because "%d" brings them in at run time, so the texts
        // themselves need not contain them.
        for (char32_t digit = U'0'; digit <= U'9'; ++digit) EXPECT_TRUE(TTF_GlyphIsProvided32(font, digit));
        TTF_CloseFont(font);
    }
    TTF_Quit();
}
