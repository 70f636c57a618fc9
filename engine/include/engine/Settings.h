#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

// The key-value settings store: bool, integer and text values by key, one file on disk.
// Every write is stored at once and atomically (temporary file, fsync, rename, fsync of the folder),
// so a crash or a kill leaves either the old or the new contents, never a broken file.
// The file ("settings.txt") is UTF-8 text: a header line, one escaped "key=value" line per entry,
// and a closing line that tells a whole file from a cut one (details in Settings.cpp).
class Settings {
public:
    // The process-wide store, opened on first use in settingsFolder() (see below).
    static Settings& shared();
    // Folder of the store: $GLINT_DATA_DIR, else $XDG_DATA_HOME/<app>, else ~/.local/share/<app>.
    static std::string settingsFolder();
    // Sets the application folder name used by settingsFolder() (before the first shared()).
    static void setAppName(const std::string& name);

    // Opens (or creates) the store kept in the given file; an unreadable file is logged,
    // kept beside as "<file>.bad", and the store starts empty.
    explicit Settings(std::string filePath);

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    bool has(const std::string& key) const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    // Re-reads the file (tests use it to reopen the shared store after changing GLINT_DATA_DIR).
    void reload();

    // Groups many writes into one: while a Batch lives, changes are kept in memory and written to
    // disk once, atomically, when the outermost Batch ends (first-start seeding writes dozens of
    // keys; one write instead of one per key). Reads see the changes at once.
    class Batch {
    public:
        explicit Batch(Settings& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Settings& store_;
    };
    const std::string& filePath() const { return path_; }

private:
    void load();
    void save() const;

    std::string path_;
    std::map<std::string, std::string> values_;
    int batchDepth_ = 0;
    mutable bool unsavedChanges_ = false;
};

}  // namespace engine
