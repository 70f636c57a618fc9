#include "engine/Base64.h"

namespace engine {

namespace {

constexpr int kNotBase64 = -1;
constexpr int kSkipped = -2;
constexpr int kPadding = -3;
constexpr int kBitsPerSymbol = 6;
constexpr int kBitsPerByte = 8;

int valueOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    if (c == '=') return kPadding;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return kSkipped;
    return kNotBase64;
}

}  // namespace

std::optional<std::vector<unsigned char>> Base64::decode(std::string_view text) {
    std::vector<unsigned char> out;
    out.reserve(text.size() / 4 * 3);
    unsigned int bits = 0;
    int pending = 0;  // bits gathered in `bits`, not yet a whole byte
    size_t symbols = 0;
    size_t padding = 0;
    for (const char ch : text) {
        const int v = valueOf(static_cast<unsigned char>(ch));
        if (v == kSkipped) continue;
        if (v == kNotBase64) return std::nullopt;
        if (v == kPadding) {
            ++padding;
            continue;
        }
        if (padding > 0) return std::nullopt;  // data after the padding
        ++symbols;
        bits = (bits << kBitsPerSymbol) | static_cast<unsigned int>(v);
        pending += kBitsPerSymbol;
        if (pending >= kBitsPerByte) {
            pending -= kBitsPerByte;
            out.push_back(static_cast<unsigned char>((bits >> pending) & 0xffu));
        }
    }
    // Four symbols make three bytes; a group of one symbol cannot be a byte, and padding only
    // completes the last group.
    const size_t tail = symbols % 4;
    if (tail == 1 || (padding > 0 && (tail == 0 || tail + padding != 4))) return std::nullopt;
    return out;
}

}  // namespace engine
