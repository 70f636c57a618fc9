#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Resource files: an ordered list of resource folders; a relative name resolves to the first folder
// that holds it. Every file the game reads goes through here, so a port can swap the storage.
class FileUtils {
  public:
    static FileUtils& shared();

    // Root folder of the resources: $GLINT_RESOURCES, else "Resources" beside the executable, else
    // the source tree's Resources/ (for runs from a build folder).
    std::string resourceRoot() const;
    void setResourceRoot(const std::string& root);

    // Search folders, relative to the resource root (or absolute), first match wins. The root itself
    // is always searched last, so names like "sound/click.mp3" resolve without a folder of their own.
    void setSearchPaths(const std::vector<std::string>& folders);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Full path of the first match, or empty when no folder holds it (no log line).
    std::string fullPathFor(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPathFor(name).empty(); }

    // Whole-file reads; a missing or unreadable file logs one line naming it and gives nullopt.
    std::optional<std::string> readText(const std::string& name) const;
    std::optional<std::vector<unsigned char>> readBytes(const std::string& name) const;
    // The first `count` bytes of a file (fewer when it is shorter); nullopt without a log line when
    // the file is missing or unreadable. For peeking at headers.
    std::optional<std::vector<unsigned char>> readHead(const std::string& name, size_t count) const;

  private:
    std::string root_;
    std::vector<std::string> searchPaths_;
};

}  // namespace engine
