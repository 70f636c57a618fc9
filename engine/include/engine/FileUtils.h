#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ResourceSource;

// The one file layer for resources: every read of a game file (pictures, atlases, sounds, fonts,
// particle and language files) comes through readBytes / readText / readHead here, and every name is
// resolved in one place (lookUp), through SDL's file streams, never by asking the file system whether
// a file exists (a phone's packaged assets are not on the file system).
//
// The resources sit under one root, which is either a folder or one zip archive holding what the
// folder would ("ipadhd/index.png" at the archive's top). Names are relative and use '/'; a name is
// looked for in each search folder in turn, then at the root itself. A name with a ".." step is never
// read (asset files name other files, and none may reach outside the resources).
class FileUtils {
  public:
    static FileUtils& shared();
    FileUtils();
    ~FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // Root of the resources, a folder or an archive file: the one set below, else $GLINT_RESOURCES,
    // else on Android the application's packaged assets (the empty root), else "Resources" beside the
    // executable, else the source tree's Resources/ (for runs from a build folder).
    std::string resourceRoot() const;
    // Sets the root (a folder or an archive); the empty text goes back to the default above.
    void setResourceRoot(const std::string& root);

    // Search folders, relative to the resource root (or absolute folders on disk), first match wins.
    // The root itself is always searched last, so "sound/click.mp3" resolves without a folder of its own.
    void setSearchPaths(const std::vector<std::string>& folders);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Where a name resolves ("<root>/ipadhd/index.png", "<archive>:ipadhd/index.png"), for messages
    // and tools; empty when no source holds it (no log line). To read the file use the reads below.
    std::string locationOf(const std::string& name) const;
    bool exists(const std::string& name) const { return !locationOf(name).empty(); }

    // Whole-file reads; a missing or unreadable file logs one line naming it and gives nullopt.
    std::optional<std::string> readText(const std::string& name) const;
    std::optional<std::vector<unsigned char>> readBytes(const std::string& name) const;
    // The first `count` bytes of a file (fewer when it is shorter); nullopt without a log line when
    // the file is missing or unreadable. For peeking at headers.
    std::optional<std::vector<unsigned char>> readHead(const std::string& name, size_t count) const;

  private:
    // What one look-up found.
    struct Lookup {
        bool found = false;    // some source holds the name
        bool read = false;     // and gave its bytes
        std::string location;  // where it was found
        std::string problem;   // why the bytes could not be had
        std::vector<unsigned char> bytes;
    };
    // The one place a resource name is resolved and read: an absolute name as it is, else each search
    // folder in turn, then the root; the first source holding the name serves at most `limit` bytes.
    Lookup lookUp(const std::string& name, size_t limit) const;
    // The source serving the current root, made anew when the root changes.
    std::shared_ptr<const ResourceSource> rootSource() const;

    std::string root_;
    std::vector<std::string> searchPaths_;
    mutable std::mutex sourceMutex_;
    mutable std::string sourceRoot_;
    mutable std::shared_ptr<const ResourceSource> source_;
};

}  // namespace engine
