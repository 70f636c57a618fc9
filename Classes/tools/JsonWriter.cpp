/*
 * Builds JSON text by appending to one string through chainable calls. Commas are decided in
 * beforeValue(), which every key, value and opening bracket passes first; it relies on one flag
 * per open container and on a mark left by key(). The caller must match each begin with its end
 * and follow each key with one value.
 */
#include "tools/JsonWriter.h"

#include <cmath>
#include <cstdio>

JsonWriter& JsonWriter::beginObject() {
    beforeValue();
    text_ += '{';
    // The new container starts as not filled, so its first entry gets no comma.
    filled_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    if (!filled_.empty()) filled_.pop_back();
    text_ += '}';
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    beforeValue();
    text_ += '[';
    filled_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    if (!filled_.empty()) filled_.pop_back();
    text_ += ']';
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    beforeValue();
    text_ += quote(name);
    text_ += ": ";
    // The comma, if needed, went in before the key; this mark keeps another from landing between
    // the colon and the value.
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(long long number) {
    beforeValue();
    text_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::value(double number, int decimals) {
    beforeValue();
    if (!std::isfinite(number)) {
        text_ += "null";  // JSON has no infinities
        return *this;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, number);
    text_ += buffer;
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    beforeValue();
    text_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue();
    text_ += quote(text);
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    text_ += "null";
    return *this;
}

// Goes through beginArray(), so a list nests like any other value; an empty one gives [].
JsonWriter& JsonWriter::values(const std::vector<int>& numbers) {
    beginArray();
    for (int n : numbers) value(n);
    return endArray();
}

std::string JsonWriter::quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Plain char may be signed, and bytes of 0x80 and above would then be negative and pass
        // the test for control characters. The cast lets UTF-8 text through unchanged.
        const unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

// For [4, 5] the first number finds the flag false and only sets it; the second finds it true and
// writes the comma first.
void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // Outside any container there is nothing to separate.
    if (filled_.empty()) return;
    if (filled_.back()) text_ += ", ";
    filled_.back() = true;
}
