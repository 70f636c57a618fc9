/*
 * Turns the XML text of a property list into a tree of PlistValue objects and reads typed values
 * back out of it. Data flows from readFile, which loads the text, to parse, which checks the XML
 * and its <plist> root, and on to parseValue, which calls itself for nested dicts and arrays. The
 * first bad element ends the whole parse with a message, so callers get a complete tree or none.
 * The accessors are lenient instead: a missing key or an unsuitable type yields a fallback or
 * something empty.
 */
#include "engine/PropertyList.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/Base64.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Deeper nesting than any asset needs is treated as a broken file (and keeps the parser off the stack's end).
constexpr int kMaxDepth = 64;

// Allocated once and not deleted, so the reference dict() hands out stays valid even while other
// static objects are being destroyed at exit.
const PlistValue::Dict& emptyDict() {
    static const PlistValue::Dict* empty = new PlistValue::Dict();
    return *empty;
}

const std::vector<unsigned char>& emptyBytes() {
    static const std::vector<unsigned char>* empty = new std::vector<unsigned char>();
    return *empty;
}

// The property-list form of a moment: "YYYY-MM-DDTHH:MM:SSZ", month 1..12, day 1..31, hour 0..23,
// minute 0..59, second 0..60 (a leap second).
bool isPlistDate(const std::string& text) {
    static const char kPattern[] = "dddd-dd-ddTdd:dd:ddZ";
    // sizeof counts the closing zero, hence the minus one: the text must have 20 characters. This
    // also keeps the indexes below inside it.
    if (text.size() != sizeof kPattern - 1) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // The cast matters because isdigit is undefined for negative values, which a plain char
        // may hold for non-ASCII bytes.
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return false;
    }
    // Reads the two digits at a fixed offset, already known to be digits: in
    // "2024-05-17T08:30:00Z", field(5) gives 5 and field(11) gives 8.
    const auto field = [&](size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    const int month = field(5), day = field(8), hour = field(11), minute = field(14), second = field(17);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 && second <= 60;
}

const PlistValue::Array& emptyArray() {
    static const PlistValue::Array* empty = new PlistValue::Array();
    return *empty;
}

// True when only blanks follow `end`.
bool onlyBlanksFrom(const char* end) {
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // The end of the text must be reached, so "42 " passes while "42px" stops at the 'p' and
    // fails.
    return *end == '\0';
}

// Reads an <integer>; numbers beyond 64 bits are not numbers of any asset. Read as an integer all
// the way: through a double, the largest 64-bit values round up past the range and cannot be
// converted back.
bool parseInteger(const char* text, long long& out) {
    if (!text) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    out = std::strtoll(text, &end, 10);
    // end == text means that no digits were read, as with an empty or purely alphabetic text.
    return end != text && errno != ERANGE && onlyBlanksFrom(end);
}

// Reads a <real>; "nan", "inf" and numbers beyond a double are not numbers of any asset: a frame
// at NaN is invisible, a count of infinity is no count.
bool parseReal(const char* text, double& out) {
    if (!text) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text, &end);
    // strtod accepts "nan" and "inf" without an error, so errno alone would let them through.
    return end != text && errno != ERANGE && std::isfinite(out) && onlyBlanksFrom(end);
}

// Builds one value from one element and returns false with error filled in at the first problem.
// The innermost call writes the message and the callers pass the failure up unchanged. out is
// assigned after the children have been read, so a failure leaves it as it was.
bool parseValue(const tinyxml2::XMLElement* e, int depth, PlistValue& out, std::string& error) {
    // The top value has depth 0, so depths 0 to 64 are accepted and 65 is refused.
    if (depth > kMaxDepth) {
        error = "nested too deeply";
        return false;
    }
    const std::string tag = e->Name();
    if (tag == "string") {
        // GetText returns null for an element without text, such as <string/>; building a
        // std::string from null is undefined, so it becomes an empty one.
        out = PlistValue::makeString(e->GetText() ? e->GetText() : "");
    } else if (tag == "integer" || tag == "real") {
        long long integer = 0;
        double real = 0.0;
        const bool read =
            tag == "integer" ? parseInteger(e->GetText(), integer) : parseReal(e->GetText(), real);
        if (!read) {
            error = "bad number '" + std::string(e->GetText() ? e->GetText() : "") + "' in <" + tag +
                    "> (line " + std::to_string(e->GetLineNum()) + ")";
            return false;
        }
        out = tag == "integer" ? PlistValue::makeInteger(integer) : PlistValue::makeReal(real);
    } else if (tag == "data") {
        const std::optional<std::vector<unsigned char>> bytes =
            Base64::decode(e->GetText() ? e->GetText() : "");
        if (!bytes) {
            error = "bad base64 text in <data> (line " + std::to_string(e->GetLineNum()) + ")";
            return false;
        }
        out = PlistValue::makeData(std::move(*bytes));
    } else if (tag == "date") {
        const std::string text = e->GetText() ? e->GetText() : "";
        if (!isPlistDate(text)) {
            error = "bad date '" + text + "' in <date> (line " + std::to_string(e->GetLineNum()) +
                    "), expected YYYY-MM-DDTHH:MM:SSZ";
            return false;
        }
        out = PlistValue::makeDate(text);
    } else if (tag == "true" || tag == "false") {
        out = PlistValue::makeBool(tag == "true");
    } else if (tag == "dict") {
        PlistValue::Dict dict;
        // Children come in pairs, <key> then value. The body consumes both, so k is moved onto the
        // value at the end and the loop's own step goes on to the next key.
        for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (std::string(k->Name()) != "key") {
                error = "expected <key> in <dict>, found <" + std::string(k->Name()) + "> (line " +
                        std::to_string(k->GetLineNum()) + ")";
                return false;
            }
            // A second <key> in the value's place is taken as the value and then refused by
            // parseValue as an unknown element.
            const tinyxml2::XMLElement* v = k->NextSiblingElement();
            const std::string key = k->GetText() ? k->GetText() : "";
            if (!v) {
                error = "key '" + key + "' has no value (line " + std::to_string(k->GetLineNum()) + ")";
                return false;
            }
            PlistValue value;
            if (!parseValue(v, depth + 1, value, error)) return false;
            // A key that occurs twice keeps its last value.
            dict[key] = std::move(value);
            k = v;
        }
        out = PlistValue::makeDict(std::move(dict));
    } else if (tag == "array") {
        PlistValue::Array array;
        for (const tinyxml2::XMLElement* v = e->FirstChildElement(); v; v = v->NextSiblingElement()) {
            PlistValue value;
            if (!parseValue(v, depth + 1, value, error)) return false;
            array.push_back(std::move(value));
        }
        out = PlistValue::makeArray(std::move(array));
    } else {
        error = "unknown element <" + tag + "> (line " + std::to_string(e->GetLineNum()) + ")";
        return false;
    }
    return true;
}

}  // namespace

PlistValue PlistValue::makeString(std::string text) {
    PlistValue v;
    v.type_ = Type::String;
    v.text_ = std::move(text);
    return v;
}

// The number is stored as a double, exact up to 2^53; beyond that neighbours merge, so
// 9007199254740993 is kept as 9007199254740992.
PlistValue PlistValue::makeInteger(long long value) {
    PlistValue v;
    v.type_ = Type::Integer;
    v.number_ = static_cast<double>(value);
    return v;
}

PlistValue PlistValue::makeReal(double value) {
    PlistValue v;
    v.type_ = Type::Real;
    v.number_ = value;
    return v;
}

PlistValue PlistValue::makeBool(bool value) {
    PlistValue v;
    v.type_ = Type::Bool;
    v.flag_ = value;
    return v;
}

PlistValue PlistValue::makeData(std::vector<unsigned char> bytes) {
    PlistValue v;
    v.type_ = Type::Data;
    v.bytes_ = std::move(bytes);
    return v;
}

PlistValue PlistValue::makeDate(std::string iso8601) {
    PlistValue v;
    v.type_ = Type::Date;
    v.text_ = std::move(iso8601);
    return v;
}

PlistValue PlistValue::makeDict(Dict dict) {
    PlistValue v;
    v.type_ = Type::Dict;
    v.dict_ = std::move(dict);
    return v;
}

PlistValue PlistValue::makeArray(Array array) {
    PlistValue v;
    v.type_ = Type::Array;
    v.array_ = std::move(array);
    return v;
}

// Strings go through the same strict reading as <real>: "12.5" gives 12.5, while "12px" gives the
// fallback. Dates, data, dicts and arrays give the fallback too.
double PlistValue::asNumber(double fallback) const {
    switch (type_) {
        case Type::Integer:
        case Type::Real:
            return number_;
        case Type::Bool:
            return flag_ ? 1.0 : 0.0;
        case Type::String: {
            double value = 0.0;
            return parseReal(text_.c_str(), value) ? value : fallback;
        }
        default:
            return fallback;
    }
}

std::string PlistValue::asString() const {
    if (type_ == Type::String || type_ == Type::Date) return text_;
    if (type_ == Type::Integer) {
        // Integers are held as doubles: the largest 64-bit ones round up to 2^63, past the range.
        constexpr double kTwoTo63 = 9223372036854775808.0;
        // The comparisons differ on purpose: 2^63 itself does not fit a long long, but -2^63 is
        // exactly LLONG_MIN and converts normally.
        if (number_ >= kTwoTo63) return std::to_string(LLONG_MAX);
        if (number_ < -kTwoTo63) return std::to_string(LLONG_MIN);
        return std::to_string(static_cast<long long>(number_));
    }
    if (type_ == Type::Real) {
        char buffer[32];
        // %g keeps six significant digits, so 0.1234567 becomes "0.123457"; even with sign and
        // exponent that fits the buffer.
        std::snprintf(buffer, sizeof buffer, "%g", number_);
        return buffer;
    }
    return {};
}

// Unlike asNumber, this does not read text: a string "1" or "true" gives the fallback.
bool PlistValue::asBool(bool fallback) const {
    if (type_ == Type::Bool) return flag_;
    if (type_ == Type::Integer || type_ == Type::Real) return number_ != 0.0;
    return fallback;
}

// For another type this returns the shared empty dict, so callers can loop over the result without
// checking the type first.
const PlistValue::Dict& PlistValue::dict() const {
    return type_ == Type::Dict ? dict_ : emptyDict();
}

const PlistValue::Array& PlistValue::array() const {
    return type_ == Type::Array ? array_ : emptyArray();
}

const std::vector<unsigned char>& PlistValue::data() const {
    return type_ == Type::Data ? bytes_ : emptyBytes();
}

// The pointer leads into this value's own dict, so it must not be used after that entry or this
// value is gone.
const PlistValue* PlistValue::find(const std::string& key) const {
    if (type_ != Type::Dict) return nullptr;
    auto it = dict_.find(key);
    return it == dict_.end() ? nullptr : &it->second;
}

// The clamp applies when the key exists, so a stored 1e300 comes back as FLT_MAX; for a missing
// key the fallback is returned untouched.
double PlistValue::number(const std::string& key, double fallback) const {
    const PlistValue* v = find(key);
    // Callers keep numbers as floats: within a float's range the conversion is defined.
    return v ? std::clamp(v->asNumber(fallback), -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX))
             : fallback;
}

int PlistValue::whole(const std::string& key, int fallback) const {
    const double value = number(key, fallback);
    // Converting a double outside the int range is undefined, so it is clamped first. The cast
    // then cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// The fallback stands in for a missing key; a key holding, say, a bool or an array gives an empty
// string.
std::string PlistValue::string(const std::string& key, const std::string& fallback) const {
    const PlistValue* v = find(key);
    return v ? v->asString() : fallback;
}

std::optional<PlistValue> PropertyList::parse(const std::string& xml, std::string* error) {
    std::string problem;
    tinyxml2::XMLDocument doc;
    // The checks form one chain, so root and top, declared in its conditions, remain visible in
    // the later branches. A further element after the first one in <plist> is not looked at.
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        problem = std::string("XML error: ") + (doc.ErrorStr() ? doc.ErrorStr() : "unknown");
    } else if (const tinyxml2::XMLElement* root = doc.RootElement();
               !root || std::string(root->Name()) != "plist") {
        problem = "the root element is not <plist>";
    } else if (const tinyxml2::XMLElement* top = root->FirstChildElement(); !top) {
        problem = "the <plist> holds no value";
    } else {
        PlistValue value;
        if (parseValue(top, 0, value, problem)) return value;
    }
    // Reached on failure alone, so *error is left untouched by a successful parse, and callers may
    // pass null.
    if (error) *error = problem;
    return std::nullopt;
}

std::optional<PlistValue> PropertyList::readFile(const std::string& name) {
    const auto text = FileUtils::shared().readText(name);
    if (!text) return std::nullopt;  // FileUtils logged the missing file
    std::string error;
    auto value = parse(*text, &error);
    if (!value) log("property list '%s' is broken: %s", name.c_str(), error.c_str());
    return value;
}

}  // namespace engine
