/*
 * Decides from a locale name, or from the first locale variable that is set, whether the language
 * is simplified Chinese.
 */
#include "shell/SystemLocale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

bool SystemLocale::isChineseSimplifiedName(const std::string& locale) {
    std::string name = locale;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Drop the encoding and the modifier: "zh_CN.UTF-8@x" -> "zh_cn".
    name = name.substr(0, name.find_first_of(".@"));
    std::replace(name.begin(), name.end(), '-', '_');
    if (name.rfind("zh", 0) != 0) return false;
    if (name == "zh") return false;  // the bare language says nothing about the script
    // The script outranks the region: "zh_Hant_CN" is refused although its region is CN, and
    // "zh_TW" fails the last test.
    if (name.find("hans") != std::string::npos) return true;
    if (name.find("hant") != std::string::npos) return false;
    return name == "zh_cn" || name == "zh_sg";
}

bool SystemLocale::isChineseSimplified() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty text counts as unset, so the next one is asked.
        if (value && *value) return isChineseSimplifiedName(value);
    }
    return false;
}
