#pragma once

#include <string>
#include <string_view>
#include <vector>

// Builds one line of JSON text with a fixed layout (", " between items, ": " after keys), so that
// the same values always give the same bytes. Callers open and close objects and arrays in order;
// the writer places the separators.
class JsonWriter {
  public:
    // Opens an object ({).
    JsonWriter& beginObject();
    // Closes the innermost object (}).
    JsonWriter& endObject();
    // Opens an array ([).
    JsonWriter& beginArray();
    // Closes the innermost array (]).
    JsonWriter& endArray();
    // Names the next value inside an object.
    JsonWriter& key(std::string_view name);
    // A whole number.
    JsonWriter& value(long long number);
    JsonWriter& value(int number) { return value(static_cast<long long>(number)); }
    // A number with a fraction, written with up to `decimals` digits after the point.
    JsonWriter& value(double number, int decimals);
    // true or false.
    JsonWriter& value(bool flag);
    // A string, escaped.
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    // null.
    JsonWriter& null();
    // [a, b, ...] of whole numbers.
    JsonWriter& values(const std::vector<int>& numbers);

    // The text so far.
    const std::string& text() const { return text_; }
    // The text so far, taken out of the writer.
    std::string take() { return std::move(text_); }

    // The quoted and escaped form of a string.
    static std::string quote(std::string_view text);

  private:
    void beforeValue();

    std::string text_;
    // One entry per open object or array: true once it holds an item.
    std::vector<bool> filled_;
    bool afterKey_ = false;
};
