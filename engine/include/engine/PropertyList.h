#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One value of an XML property list: text, integer, real, bool, bytes (<data>), a moment (<date>),
// dict or array.
class PlistValue {
  public:
    enum class Type { None, String, Integer, Real, Bool, Data, Date, Dict, Array };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    static PlistValue makeString(std::string text);
    static PlistValue makeInteger(long long value);
    static PlistValue makeReal(double value);
    static PlistValue makeBool(bool value);
    static PlistValue makeData(std::vector<unsigned char> bytes);
    // A moment as written: "YYYY-MM-DDTHH:MM:SSZ" (UTC).
    static PlistValue makeDate(std::string iso8601);
    static PlistValue makeDict(Dict dict);
    static PlistValue makeArray(Array array);

    Type type() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    // Numbers read from integers, reals, bools and numeric text; `fallback` otherwise.
    double asNumber(double fallback = 0.0) const;
    // Text of a string or a date (or the decimal form of a number); empty otherwise.
    std::string asString() const;
    bool asBool(bool fallback = false) const;
    // The dict (empty when not a dict) and the array (empty when not an array).
    const Dict& dict() const;
    const Array& array() const;
    // The bytes of a <data> value (empty when not one).
    const std::vector<unsigned char>& data() const;
    // Member of a dict, or nullptr.
    const PlistValue* find(const std::string& key) const;
    // Number member of a dict, `fallback` when missing or not a number; clamped to a float's range.
    double number(const std::string& key, double fallback = 0.0) const;
    // Number member of a dict as a whole number (fraction dropped), clamped to an int's range;
    // `fallback` when missing or not a number.
    int whole(const std::string& key, int fallback = 0) const;
    // Text member of a dict, `fallback` when missing.
    std::string string(const std::string& key, const std::string& fallback = "") const;

  private:
    Type type_ = Type::None;
    std::string text_;
    double number_ = 0.0;
    bool flag_ = false;
    std::vector<unsigned char> bytes_;
    Dict dict_;
    Array array_;
};

// Reads XML property lists (<plist><dict>...</dict></plist>).
class PropertyList {
  public:
    // Parses a document; nullopt with `error` set when it is not a property list.
    static std::optional<PlistValue> parse(const std::string& xml, std::string* error = nullptr);
    // Reads a resource file through FileUtils; a missing or broken file gives one log line
    // naming it and what is wrong, and nullopt.
    static std::optional<PlistValue> readFile(const std::string& name);
};

}  // namespace engine
