#include "engine/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Log.h"

// On-disk format (one text file, UTF-8):
//   line 1:   "# glint settings 1"
//   then:     one "key=value" line per entry, keys sorted; in keys and values a backslash escapes
//             "\\" (backslash), "\n" (line feed), "\r" (carriage return) and, in keys, "\=".
//   last:     "# end"
// The closing line lets a reader tell a whole file from a cut one.

namespace engine {

namespace {

const char* const kHeaderLine = "# glint settings 1";
const char* const kEndLine = "# end";
const char* const kFileName = "settings.txt";
const char* const kBackupSuffix = ".bad";
const char* const kTempSuffix = ".tmp";
const char* const kTrueText = "true";
const char* const kFalseText = "false";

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

}  // namespace

Settings& Settings::shared() {
    static Settings store(settingsFolder() + "/" + kFileName);
    sharedStore = &store;
    return store;
}

std::string Settings::settingsFolder() {
    if (const char* dir = std::getenv("GLINT_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + appName;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/" + appName;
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
    return defaultValue;
}

int Settings::getInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.empty()) return defaultValue;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(it->second.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return defaultValue;
    return static_cast<int>(value);
}

std::string Settings::getString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool Settings::has(const std::string& key) const {
    return values_.count(key) != 0;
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
    save();
}

void Settings::remove(const std::string& key) {
    if (values_.erase(key) != 0) save();
}

void Settings::reload() {
    // The shared store follows the data folder, which tests move between runs.
    if (this == sharedStore) path_ = settingsFolder() + "/" + kFileName;
    load();
}

void Settings::load() {
    values_.clear();
    std::error_code error;
    if (!std::filesystem::exists(path_, error)) return;  // first start: nothing stored yet

    std::string problem;
    std::ifstream in(path_, std::ios::binary);
    if (!in || std::filesystem::is_directory(path_, error)) {
        problem = "cannot be read";
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) {
            problem = "cannot be read";
        } else {
            std::map<std::string, std::string> parsed;
            if (parse(text.str(), parsed, problem)) {
                values_ = std::move(parsed);
                return;
            }
        }
    }
    in.close();

    const std::string backup = path_ + kBackupSuffix;
    std::filesystem::rename(path_, backup, error);
    if (error) {
        log("SETTINGS: \"%s\" %s; starting from defaults (could not keep it as \"%s\": %s)", path_.c_str(),
            problem.c_str(), backup.c_str(), error.message().c_str());
    } else {
        log("SETTINGS: \"%s\" %s; kept it as \"%s\" and starting from defaults", path_.c_str(),
            problem.c_str(), backup.c_str());
    }
}

Settings::Batch::Batch(Settings& store) : store_(store) {
    ++store_.batchDepth_;
}

Settings::Batch::~Batch() {
    if (--store_.batchDepth_ == 0 && store_.unsavedChanges_) store_.save();
}

void Settings::save() const {
    if (batchDepth_ > 0) {
        unsavedChanges_ = true;
        return;
    }
    unsavedChanges_ = false;
    std::string text = std::string(kHeaderLine) + "\n";
    for (const auto& [key, value] : values_) text += escape(key, true) + "=" + escape(value, false) + "\n";
    text += std::string(kEndLine) + "\n";

    const std::string folder = folderOf(path_);
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    // Write beside the real file, make it durable, then swap it in: a kill at any moment leaves
    // either the old file or the new one under the real name.
    const std::string temp = path_ + kTempSuffix;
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
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace engine
