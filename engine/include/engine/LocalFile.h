#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Reads a whole file named by the user or kept by the game (a profile, a level line file) without
// ever blocking or reading without end: only a regular file of at most a given size is read, so a
// FIFO, a device or a link to one is refused at once, and so is a file too large for its purpose.
class LocalFile {
  public:
    enum class Outcome {
        Read,        // `text` holds the whole file
        Missing,     // no such file
        Unreadable,  // it exists (or may) but cannot be opened or read: permissions, a folder in the way
        Refused,     // not a regular file, or larger than allowed
    };
    struct Result {
        Outcome outcome = Outcome::Missing;
        std::string text;
        std::string problem;  // what is wrong, for a log line: "is not a regular file", ...
    };

    // Reads the file at `path` if it is a regular file of at most `maxBytes` bytes.
    static Result read(const std::string& path, size_t maxBytes);
};

}  // namespace engine
