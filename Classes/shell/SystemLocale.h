#pragma once

#include <string>

// The desktop's answer to "is the system language simplified Chinese", read from the locale
// variables (LC_ALL, then LC_MESSAGES, then LANG, the first one set wins). Used while no host
// application answers the question.
class SystemLocale {
  public:
    // True when the locale names simplified Chinese ("zh_CN", "zh_SG", "zh_Hans", ...).
    static bool isChineseSimplified();
    // The same test on one locale name ("zh_CN.UTF-8", "en_US", "C").
    static bool isChineseSimplifiedName(const std::string& locale);
};
