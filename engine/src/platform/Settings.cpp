#include "engine/Settings.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "FileLock.h"
#include "engine/LocalFile.h"
#include "engine/Log.h"
#include "engine/WebPage.h"

// On-disk format (one text file, UTF-8):
//   line 1:   "# glint settings 1"
//   then:     one "key=value" line per entry, keys sorted; in keys and values a backslash escapes
//             "\\" (backslash), "\n" (line feed), "\r" (carriage return) and, in keys, "\=".
//   last:     "# end"
// The closing line lets a reader tell a whole file from a cut one. Lines may end in "\r\n" (a file
// edited on Windows); a raw carriage return cannot be part of a value, which escapes it.
//
// Several copies of the game (two windows, the game and a tool) may share one store. Every write
// takes an advisory lock ("<file>.lock"), reads what is on disk now, lays this copy's own changes
// over it and swaps in the result through a temporary file of its own ("<file>.<pid>.tmp"), so
// no copy loses what another wrote.

namespace engine {

namespace {

const char* const kHeaderLine = "# glint settings 1";
const char* const kEndLine = "# end";
const char* const kFileName = "settings.txt";
const char* const kBackupSuffix = ".bad";
const char* const kTempSuffix = ".tmp";
const char* const kLockSuffix = ".lock";
// A store holds a profile and about a hundred level lines; far larger is not a store of this game
// (and must not be read into memory whole: a link to an endless device would never end).
constexpr size_t kMaxFileBytes = size_t{16} << 20;
// Broken files are kept as "<file>.bad", "<file>.bad.2", ...; beyond this many the file stays
// where it is and nothing is written over it.
constexpr int kMaxBackups = 100;
const char* const kTrueText = "true";
const char* const kFalseText = "false";

// Stored values are shown in log lines up to this length.
constexpr size_t kLoggedValueBytes = 80;

std::string appName = "GlintCascade";
Settings* sharedStore = nullptr;

std::string escape(const std::string& text, bool isKey) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '=':
                if (isKey) {
                    out += "\\=";
                } else {
                    out += c;
                }
                break;
            default:
                out += c;
        }
    }
    return out;
}

// A stored value as a log line shows it: escaped, and cut after a screenful.
std::string shortened(const std::string& value) {
    if (value.size() <= kLoggedValueBytes) return escape(value, false);
    return escape(value.substr(0, kLoggedValueBytes), false) + "... (" + std::to_string(value.size()) +
           " bytes)";
}

// Reads an escaped text from `line` starting at `pos` up to an unescaped '=' (keys) or the end.
bool unescape(const std::string& line, size_t& pos, bool isKey, std::string& out) {
    while (pos < line.size()) {
        const char c = line[pos];
        if (isKey && c == '=') return true;
        if (c == '\\') {
            if (pos + 1 >= line.size()) return false;
            const char e = line[pos + 1];
            switch (e) {
                case '\\':
                    out += '\\';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case '=':
                    out += '=';
                    break;
                default:
                    return false;
            }
            pos += 2;
        } else {
            out += c;
            ++pos;
        }
    }
    return !isKey;
}

// Parses the whole file; on failure `problem` says what is wrong.
bool parse(const std::string& text, std::map<std::string, std::string>& values, std::string& problem) {
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    bool ended = false;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (ended) {
            problem = "text after the closing line " + std::to_string(lineNumber);
            return false;
        }
        if (lineNumber == 1) {
            if (line != kHeaderLine) {
                problem = "no header line";
                return false;
            }
            continue;
        }
        if (line == kEndLine) {
            ended = true;
            continue;
        }
        size_t pos = 0;
        std::string key;
        std::string value;
        if (!unescape(line, pos, true, key) || key.empty()) {
            problem = "broken key at line " + std::to_string(lineNumber);
            return false;
        }
        ++pos;  // the '='
        if (!unescape(line, pos, false, value)) {
            problem = "broken value at line " + std::to_string(lineNumber);
            return false;
        }
        values[key] = value;
    }
    if (!ended) {
        problem = lineNumber == 0 ? "empty file" : "cut short (no closing line)";
        return false;
    }
    return true;
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Reads the store's file (see LocalFile: nothing blocks, nothing is read without end).
enum class DiskState { Absent, Loaded, Unreadable, Broken };

DiskState readDisk(const std::string& path, std::map<std::string, std::string>& values,
                   std::string& problem) {
    LocalFile::Result file = LocalFile::read(path, kMaxFileBytes);
    switch (file.outcome) {
        case LocalFile::Outcome::Missing:
            return DiskState::Absent;
        case LocalFile::Outcome::Unreadable:
            problem = file.problem;
            return DiskState::Unreadable;
        case LocalFile::Outcome::Refused:
            problem = file.problem;
            return DiskState::Broken;
        case LocalFile::Outcome::Read:
            break;
    }
    std::map<std::string, std::string> parsed;
    if (!parse(file.text, parsed, problem)) return DiskState::Broken;
    values = std::move(parsed);
    return DiskState::Loaded;
}

// The first free backup name: "<file>.bad", then "<file>.bad.2", ...; empty when all are taken.
std::string freeBackupName(const std::string& path) {
    for (int n = 1; n <= kMaxBackups; ++n) {
        const std::string name = path + kBackupSuffix + (n == 1 ? std::string() : "." + std::to_string(n));
        struct stat info {};
        if (::lstat(name.c_str(), &info) != 0 && errno == ENOENT) return name;
    }
    return {};
}

// Removes temporary files that writers killed while writing left behind. Only called under the
// store's lock, when no other writer can be writing one.
void removeStaleTemporaries(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string prefix = file.filename().string() + ".";
    std::error_code error;
    std::filesystem::directory_iterator it(folderOf(path), error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() > prefix.size() + std::strlen(kTempSuffix) &&
            name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(name.size() - std::strlen(kTempSuffix), std::string::npos, kTempSuffix) == 0) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

}  // namespace

Settings& Settings::shared() {
    static Settings store(settingsFolder() + "/" + kFileName);
    sharedStore = &store;
    return store;
}

std::string Settings::settingsFolder() {
    if (const char* dir = std::getenv("GLINT_DATA_DIR"); dir && *dir) return dir;
#if defined(__ANDROID__) || defined(_WIN32) || defined(__APPLE__)
    // No XDG here: the platform names the application's own folder (internal storage on Android).
    if (std::string folder = platformDataFolder(); !folder.empty()) return folder;
    return ".";
#else
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + appName;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/" + appName;
#endif
}

std::string Settings::cacheFolder() {
    if (const char* dir = std::getenv("GLINT_DATA_DIR"); dir && *dir) return std::string(dir) + "/cache";
#if defined(__ANDROID__) || defined(_WIN32) || defined(__APPLE__)
    return settingsFolder() + "/cache";
#else
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/" + appName;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.cache/" + appName;
#endif
}

std::string Settings::platformDataFolder() {
    char* path = SDL_GetPrefPath("", appName.c_str());
    if (!path) {
        log("SETTINGS: the platform names no folder for the profile (%s); keeping it in the current folder",
            SDL_GetError());
        return {};
    }
    std::string folder = path;
    SDL_free(path);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

void Settings::setAppName(const std::string& name) {
    if (!name.empty()) appName = name;
}

Settings::Settings(std::string filePath) : path_(std::move(filePath)) {
    load();
}

bool Settings::getBool(const std::string& key, bool defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (it->second == kTrueText) return true;
    if (it->second == kFalseText) return false;
    log("SETTINGS: \"%s\" holds \"%s\", not %s or %s; it reads as %s", key.c_str(),
        shortened(it->second).c_str(), kTrueText, kFalseText, defaultValue ? kTrueText : kFalseText);
    return defaultValue;
}

int Settings::getInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(it->second.c_str(), &end, 10);
    if (it->second.empty() || errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) {
        log("SETTINGS: \"%s\" holds \"%s\", not a whole number from %d to %d; it reads as %d", key.c_str(),
            shortened(it->second).c_str(), INT32_MIN, INT32_MAX, defaultValue);
        return defaultValue;
    }
    return static_cast<int>(value);
}

std::string Settings::getString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool Settings::has(const std::string& key) const {
    return values_.count(key) != 0;
}

std::vector<std::string> Settings::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

void Settings::setBool(const std::string& key, bool value) {
    setString(key, value ? kTrueText : kFalseText);
}

void Settings::setInt(const std::string& key, int value) {
    setString(key, std::to_string(value));
}

void Settings::setString(const std::string& key, const std::string& value) {
    if (key.empty()) {
        log("SETTINGS: an empty key cannot be stored (value \"%s\" dropped)", value.c_str());
        return;
    }
    const auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    pending_[key] = value;
    save();
}

void Settings::remove(const std::string& key) {
    if (values_.erase(key) == 0) return;
    pending_[key] = std::nullopt;
    save();
}

std::string Settings::update(const std::string& key,
                             const std::function<std::string(const std::string&)>& change) {
    if (key.empty()) return {};
    const std::string folder = folderOf(path_);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const FileLock lock(path_ + kLockSuffix);
    refresh();
    const auto it = values_.find(key);
    const std::string value = change(it == values_.end() ? std::string() : it->second);
    if (it == values_.end() || it->second != value) {
        values_[key] = value;
        pending_[key] = value;
    }
    if (pending_.empty()) return value;
    if (batchDepth_ > 0) {
        unsavedChanges_ = true;
    } else {
        writeLocked();
    }
    return value;
}

void Settings::reload() {
    // The shared store follows the data folder, which tests move between runs.
    if (this == sharedStore) path_ = settingsFolder() + "/" + kFileName;
    load();
}

void Settings::load() {
    values_.clear();
    pending_.clear();
    writable_ = true;
    std::error_code error;
    // A first start has no folder yet; a lock file is not worth making one for.
    const bool folderExists = std::filesystem::is_directory(folderOf(path_), error);
    if (folderExists) {
        const FileLock lock(path_ + kLockSuffix);
        refresh();
    } else {
        refresh();
    }
}

void Settings::refresh() {
    std::map<std::string, std::string> disk;
    std::string problem;
    switch (readDisk(path_, disk, problem)) {
        case DiskState::Absent:
            return;  // first start, or the file was removed meanwhile: what is in memory stands
        case DiskState::Loaded:
            // What another copy wrote, with this copy's changes not yet written laid over it.
            for (const auto& [key, value] : pending_) {
                if (value) {
                    disk[key] = *value;
                } else {
                    disk.erase(key);
                }
            }
            values_ = std::move(disk);
            return;
        case DiskState::Unreadable:
            if (writable_) {
                log("SETTINGS: \"%s\" %s; the game goes on with what it has and keeps every change in "
                    "memory only, so the file is never overwritten",
                    path_.c_str(), problem.c_str());
            }
            writable_ = false;
            return;
        case DiskState::Broken:
            break;
    }
    const std::string backup = freeBackupName(path_);
    if (backup.empty()) {
        log("SETTINGS: \"%s\" %s; every backup name up to \"%s%s.%d\" is taken, so it stays where it is "
            "and every change is kept in memory only",
            path_.c_str(), problem.c_str(), path_.c_str(), kBackupSuffix, kMaxBackups);
        writable_ = false;
        return;
    }
    if (::rename(path_.c_str(), backup.c_str()) != 0) {
        log("SETTINGS: \"%s\" %s and could not be kept as \"%s\" (%s); every change is kept in memory only",
            path_.c_str(), problem.c_str(), backup.c_str(), std::strerror(errno));
        writable_ = false;
        return;
    }
    log("SETTINGS: \"%s\" %s; kept it as \"%s\" and going on from what was read before it (defaults at "
        "start)",
        path_.c_str(), problem.c_str(), backup.c_str());
}

Settings::Batch::Batch(Settings& store) : store_(store) {
    ++store_.batchDepth_;
}

Settings::Batch::~Batch() {
    if (--store_.batchDepth_ == 0 && store_.unsavedChanges_) store_.save();
}

void Settings::save() {
    if (batchDepth_ > 0) {
        unsavedChanges_ = true;
        return;
    }
    const std::string folder = folderOf(path_);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const FileLock lock(path_ + kLockSuffix);
    refresh();
    writeLocked();
}

void Settings::writeLocked() {
    unsavedChanges_ = false;
    if (!writable_) {
        pending_.clear();
        return;  // refresh() has said why, once
    }
    if (!staleTemporariesRemoved_) {
        removeStaleTemporaries(path_);
        staleTemporariesRemoved_ = true;
    }
    std::string text = std::string(kHeaderLine) + "\n";
    for (const auto& [key, value] : values_) text += escape(key, true) + "=" + escape(value, false) + "\n";
    text += std::string(kEndLine) + "\n";

    // Write beside the real file, make it durable, then swap it in: a kill at any moment leaves
    // either the old file or the new one under the real name. The temporary name is this process's
    // own, so a second copy writing at the same moment cannot write into it.
    const std::string folder = folderOf(path_);
    const std::string temp = path_ + "." + std::to_string(static_cast<long long>(::getpid())) + kTempSuffix;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("SETTINGS: cannot write \"%s\": %s (the change stays in memory only)", temp.c_str(),
            std::strerror(errno));
        return;
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    ::close(fd);
    if (!written) {
        log("SETTINGS: cannot write \"%s\": %s (the change stays in memory only)", temp.c_str(),
            std::strerror(writeErrno));
        ::unlink(temp.c_str());
        return;
    }
    if (::rename(temp.c_str(), path_.c_str()) != 0) {
        log("SETTINGS: cannot replace \"%s\": %s (the change stays in memory only)", path_.c_str(),
            std::strerror(errno));
        ::unlink(temp.c_str());
        return;
    }
    pending_.clear();
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    WebPage::dataChanged();  // a browser copies the folder to its lasting storage now
}

}  // namespace engine
