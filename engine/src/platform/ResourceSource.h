#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// One place resource files are served from: a folder or an archive. Names are relative and use '/'.
// Every read goes through SDL's file streams, which on phones also reach the packaged assets.
class ResourceSource {
  public:
    enum class Outcome { Read, Absent, Unreadable };

    virtual ~ResourceSource() = default;

    // Reads at most `limit` bytes of `name` into `out`. Absent when the source does not hold the file;
    // Unreadable, with `problem` set, when it holds it but the bytes cannot be had.
    virtual Outcome read(const std::string& name, size_t limit, std::vector<unsigned char>& out,
                         std::string& problem) const = 0;
    // Where `name` would be found, for log lines ("Resources/ipadhd/index.png", "game.zip:ipadhd/index.png").
    virtual std::string locationOf(const std::string& name) const = 0;
    // What the source is, for log lines.
    virtual std::string describe() const = 0;
};

}  // namespace engine
