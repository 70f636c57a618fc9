#include "engine/FileUtils.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "ArchiveSource.h"
#include "FolderSource.h"
#include "ResourceRoots.h"
#include "engine/Log.h"

namespace engine {

namespace {

const size_t kWholeFile = std::numeric_limits<size_t>::max();
const size_t kArchiveProbeBytes = 4;

#ifndef __ANDROID__
const char* const kResourceFolderName = "Resources";

// Folder of the running executable, or empty when the platform cannot tell.
std::string executableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string folder = base;
    SDL_free(base);
    return folder;
}
#endif

// `name` inside `folder`, with "." and ".." steps worked out on the text alone.
std::string joinName(const std::string& folder, const std::string& name) {
    if (folder.empty()) return std::filesystem::path(name).lexically_normal().generic_string();
    return (std::filesystem::path(folder) / name).lexically_normal().generic_string();
}

// True when a name has a ".." step: names come from asset files too (an atlas names its texture),
// and none may reach outside the resources ("../../../../etc/passwd").
bool climbsOut(const std::string& name) {
    for (const std::filesystem::path& step : std::filesystem::path(name)) {
        if (step == "..") return true;
    }
    return false;
}

// A root that reads as a file is an archive; anything else (a folder, the packaged assets) is a folder.
// A folder is asked first: some file systems (a browser's) open a folder as an empty file.
std::shared_ptr<const ResourceSource> makeSource(const std::string& root) {
    std::vector<unsigned char> head;
    std::string problem;
    std::error_code error;
    if (!root.empty() && !std::filesystem::is_directory(root, error) &&
        FolderSource::readPath(root, kArchiveProbeBytes, head, problem) != ResourceSource::Outcome::Absent)
        return std::make_shared<ArchiveSource>(root);
    return std::make_shared<FolderSource>(root);
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils files;
    return files;
}

FileUtils::FileUtils() = default;
FileUtils::~FileUtils() = default;

std::string FileUtils::resourceRoot() const {
    if (!root_.empty()) return root_;
    if (const char* env = std::getenv("GLINT_RESOURCES"); env && *env) return env;
#ifdef __ANDROID__
    return {};
#else
    // Beside the executable, the source tree (build-folder runs only), installed places.
    const std::string found = ResourceRoots::find(executableFolder());
    if (!found.empty()) return found;
    return kResourceFolderName;
#endif
}

void FileUtils::setResourceRoot(const std::string& root) {
    root_ = root;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
    searchPaths_ = folders;
}

std::shared_ptr<const ResourceSource> FileUtils::rootSource() const {
    const std::string root = resourceRoot();
    const std::lock_guard<std::mutex> lock(sourceMutex_);
    if (!source_ || root != sourceRoot_) {
        source_.reset();  // an archive closes before the next one opens
        source_ = makeSource(root);
        sourceRoot_ = root;
    }
    return source_;
}

FileUtils::Lookup FileUtils::lookUp(const std::string& name, size_t limit) const {
    Lookup result;
    if (name.empty()) return result;
    if (climbsOut(name)) {
        result.found = true;
        result.location = name;
        result.problem = "a resource name may not climb out of its folder with \"..\"";
        return result;
    }
    // Serves the name from one source; true once a source holds it, readable or not.
    auto tryIn = [&](const ResourceSource& source, const std::string& inner) {
        const ResourceSource::Outcome outcome = source.read(inner, limit, result.bytes, result.problem);
        if (outcome == ResourceSource::Outcome::Absent) return false;
        result.found = true;
        result.read = outcome == ResourceSource::Outcome::Read;
        result.location = source.locationOf(inner);
        return true;
    };
    if (std::filesystem::path(name).is_absolute()) {
        tryIn(FolderSource(""), name);
        return result;
    }
    const std::shared_ptr<const ResourceSource> root = rootSource();
    for (const std::string& folder : searchPaths_) {
        if (std::filesystem::path(folder).is_absolute()) {
            if (tryIn(FolderSource(folder), joinName("", name))) return result;
        } else if (tryIn(*root, joinName(folder, name))) {
            return result;
        }
    }
    tryIn(*root, joinName("", name));
    return result;
}

std::string FileUtils::locationOf(const std::string& name) const {
    const Lookup found = lookUp(name, 1);
    return found.read ? found.location : std::string();
}

std::optional<std::vector<unsigned char>> FileUtils::readBytes(const std::string& name) const {
    Lookup found = lookUp(name, kWholeFile);
    if (!found.found) {
        log("FILE: \"%s\" not found under \"%s\"", name.c_str(), rootSource()->describe().c_str());
        return std::nullopt;
    }
    if (!found.read) {
        log("FILE: cannot read \"%s\": %s", found.location.c_str(), found.problem.c_str());
        return std::nullopt;
    }
    return std::move(found.bytes);
}

std::optional<std::vector<unsigned char>> FileUtils::readHead(const std::string& name, size_t count) const {
    Lookup found = lookUp(name, count);
    if (!found.read) return std::nullopt;
    return std::move(found.bytes);
}

std::optional<std::string> FileUtils::readText(const std::string& name) const {
    std::optional<std::vector<unsigned char>> bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
