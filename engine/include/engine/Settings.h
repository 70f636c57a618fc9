#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The key-value settings store: bool, integer and text values by key, one file on disk.
// Every write is stored at once and atomically (temporary file, fsync, rename, fsync of the folder),
// so a crash or a kill leaves either the old or the new contents, never a broken file.
// The file ("settings.txt") is UTF-8 text: a header line, one escaped "key=value" line per entry,
// and a closing line that tells a whole file from a cut one (details in Settings.cpp).
// Copies of the game sharing one store serialise their writes with a lock and write only the keys
// they changed over what the file holds then, so none loses what another wrote.
class Settings {
  public:
    // The process-wide store, opened on first use in settingsFolder() (see below).
    static Settings& shared();
    // Folder of the store: $GLINT_DATA_DIR; else on XDG desktops $XDG_DATA_HOME/<app>, else
    // ~/.local/share/<app>; else (Android, Windows, macOS) platformDataFolder().
    static std::string settingsFolder();
    // Folder for what the game can make again (never the profile): $GLINT_DATA_DIR/cache when that
    // is set; else on XDG desktops $XDG_CACHE_HOME/<app>, else ~/.cache/<app>; else "cache" in the
    // platform's data folder.
    static std::string cacheFolder();
    // The application's own data folder as the platform names it (SDL_GetPrefPath; the internal
    // storage on Android), created when missing, without a trailing '/'; empty after one log line
    // when the platform names none.
    static std::string platformDataFolder();
    // Sets the application folder name used by settingsFolder() (before the first shared()).
    static void setAppName(const std::string& name);

    // Opens (or creates) the store kept in the given file. A broken file (not a store, cut short, not
    // a regular file, too large) is logged, kept beside as "<file>.bad" ("<file>.bad.2", ... when
    // that is taken) and the store starts empty; a file that cannot be read at all is logged and
    // left alone: the store then keeps every change in memory only.
    explicit Settings(std::string filePath);

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    bool has(const std::string& key) const;
    // Every stored key, in sorted order.
    std::vector<std::string> keys() const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);
    // Stores change(value stored now) and answers it. "Now" is read from the file under the lock, so
    // a value another copy of the game changed meanwhile is changed on, not overwritten (counters,
    // lists of results). A missing key reads as the empty text.
    std::string update(const std::string& key, const std::function<std::string(const std::string&)>& change);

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
    // Re-reads the file (the caller holds the lock) and lays the changes not yet written over it.
    void refresh();
    void save();
    // Writes values_ to the file; the caller holds the lock.
    void writeLocked();

    std::string path_;
    std::map<std::string, std::string> values_;
    // Changes not yet on disk: a value, or nullopt for a removed key.
    std::map<std::string, std::optional<std::string>> pending_;
    bool writable_ = true;  // false after the file could not be read: it is never overwritten then
    bool staleTemporariesRemoved_ = false;
    int batchDepth_ = 0;
    bool unsavedChanges_ = false;
};

}  // namespace engine
