#include "Common/LanUtils.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "Common/Utils.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {
const char* const kChineseFile = "language/cn.json";
const char* const kEnglishFile = "language/en.json";
LanUtils* instance = nullptr;  // the single table, kept until the process ends
// Every text is a caption or a sentence of a dialog; a longer one is cut here, since the font
// library would build a picture of it (a 100,000-character line takes gigabytes).
constexpr size_t kMaxTextBytes = 512;
// Field widths of the one number a format shows: a number needs 11 characters at most.
constexpr int kMaxFieldWidth = 16;

}  // namespace

LanUtils* LanUtils::getInstance() {
    if (!instance) instance = new LanUtils(getLanguageFile(Utils::isChineseSimplified()));
    return instance;
}

const char* LanUtils::getLanguageFile(bool chineseSimplified) {
    return chineseSimplified ? kChineseFile : kEnglishFile;
}

LanUtils::LanUtils(const std::string& languageFile) : file(languageFile) {
    const std::optional<std::string> text = engine::FileUtils::shared().readText(file);
    if (!text) return;  // the file access has logged the missing file
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    Json::Value parsed;
    bool parsedOk = false;
    try {
        // JsonCpp throws, rather than fails, on nesting beyond its stack limit.
        parsedOk = reader->parse(text->data(), text->data() + text->size(), &parsed, &errors);
    } catch (const std::exception& e) {
        errors = e.what();
    }
    if (!parsedOk) {
        engine::log("LANGUAGE: \"%s\" is not valid JSON, every text shows its key: %s", file.c_str(),
                    errors.c_str());
        return;
    }
    if (!parsed.isObject()) {
        engine::log("LANGUAGE: \"%s\" is not a JSON object of texts, every text shows its key", file.c_str());
        return;
    }
    for (const std::string& name : parsed.getMemberNames()) {
        Json::Value& value = parsed[name];
        if (!value.isString() || value.asString().size() <= kMaxTextBytes) continue;
        engine::log(
            "LANGUAGE: \"%s\" text of \"%s\" is %zu bytes, more than the %zu a text may have; it is cut",
            file.c_str(), name.c_str(), value.asString().size(), kMaxTextBytes);
        value = Utils::cutUtf8(value.asString(), kMaxTextBytes);
    }
    root = std::move(parsed);
    loaded = true;
}

const char* LanUtils::getLocalString(const char* key) {
    if (!key) return "";
    const Json::Value* value =
        root.isObject() ? root.find(key, key + std::char_traits<char>::length(key)) : nullptr;
    if (value && value->isString()) return value->asCString();
    if (missingKeys.insert(key).second) {
        engine::log("LANGUAGE: \"%s\" has no text for \"%s\", the key is shown", file.c_str(), key);
    }
    return missingKeys.find(key)->c_str();
}

std::string LanUtils::formatLocalString(const char* key, int value) {
    const std::string text = getLocalString(key);
    if (!isSafeIntFormat(text)) {
        if (badFormats.insert(key ? key : "").second) {
            engine::log(
                "LANGUAGE: \"%s\" text of \"%s\" is not a format with one integer (of width %d at most), "
                "shown as "
                "it is",
                file.c_str(), key ? key : "", kMaxFieldWidth);
        }
        return text;
    }
    const int size = std::snprintf(nullptr, 0, text.c_str(), value);
    if (size < 0) return text;
    std::string out(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), text.c_str(), value);
    out.resize(static_cast<size_t>(size));
    return out;
}

// At most one conversion, and that one an integer (d or i, with flags and a width up to
// kMaxFieldWidth but no '*'); "%%" is plain text. A text without a conversion is safe as well: the
// number is not shown.
bool LanUtils::isSafeIntFormat(const std::string& text) {
    int conversions = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        ++i;
        if (i < text.size() && text[i] == '%') continue;
        while (i < text.size() && std::string_view("-+ #0").find(text[i]) != std::string_view::npos) ++i;
        int width = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            width = width * 10 + (text[i] - '0');
            if (width > kMaxFieldWidth) return false;
        }
        if (i >= text.size() || (text[i] != 'd' && text[i] != 'i')) return false;
        ++conversions;
    }
    return conversions <= 1;
}
