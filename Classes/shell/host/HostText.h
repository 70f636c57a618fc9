#pragma once

#include <string>

// Text as the host's virtual machine holds it (UTF-16) and as the game holds it (UTF-8). The
// machine's own "UTF-8" is a modified form (characters beyond the first 65536 as two 3-byte
// halves, the zero character as two bytes) that some hosts reject or mangle, so the bridge
// converts through UTF-16 itself. Broken input never fails: each bad sequence becomes U+FFFD.
class HostText {
  public:
    // UTF-8 text to UTF-16 for the host.
    static std::u16string toUtf16(const std::string& utf8);
    // UTF-16 text from the host to UTF-8 (an unpaired surrogate becomes U+FFFD).
    static std::string toUtf8(const char16_t* text, size_t length);
    static std::string toUtf8(const std::u16string& text) { return toUtf8(text.data(), text.size()); }
};
