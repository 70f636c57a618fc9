#pragma once

#include <set>
#include <string>

#include <json/json.h>

// The player's texts by key, from the language file chosen once per run ("language/cn.json" on
// simplified-Chinese systems, "language/en.json" otherwise). The game goes on without a usable file:
// a key that is missing, or whose value is not text, answers the key itself.
class LanUtils {
  public:
    // The process-wide table; the first call loads the language file.
    static LanUtils* getInstance();
    // The language file for the system language.
    static const char* getLanguageFile(bool chineseSimplified);

    // A table loaded from one language file (through the resource search paths).
    explicit LanUtils(const std::string& languageFile);
    virtual ~LanUtils() = default;
    LanUtils(const LanUtils&) = delete;
    LanUtils& operator=(const LanUtils&) = delete;

    // The UTF-8 text of a key; it stays valid for the life of the table.
    const char* getLocalString(const char* key);
    // The text of a key used as a format with one integer conversion, filled with value. A text
    // whose conversions are not a single integer one is not used as a format (it is logged once).
    std::string formatLocalString(const char* key, int value);
    // True when the file was read and parsed into a table of texts.
    bool isLoaded() const { return loaded; }

  private:
    static bool isSafeIntFormat(const std::string& text);

    Json::Value root;
    std::string file;
    bool loaded = false;
    std::set<std::string> missingKeys;  // keys already logged as missing, answered with the key itself
    std::set<std::string> badFormats;   // keys already logged as unusable formats
};
