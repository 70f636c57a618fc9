#pragma once

#include <string>
#include <vector>

// Static helpers shared by the whole game: text splitting and number reading.
class Utils {
public:
    // Splits text at every character of separators; runs count as one and empty pieces are dropped.
    static std::vector<std::string> split(const std::string& text, const std::string& separators);

    // Reads a number like the C library's atoi: leading white space, optional sign, leading digits;
    // 0 when there are none. Values beyond the int range saturate instead of overflowing.
    static int readInt(const std::string& text);
};
