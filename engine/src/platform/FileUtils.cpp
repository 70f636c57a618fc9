#include "engine/FileUtils.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace {

const char* const kResourceFolderName = "Resources";

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool isFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Folder of the running executable, or empty when the platform cannot tell.
std::string executableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::string folder = base;
    SDL_free(base);
    return folder;
}

// Reads a whole file through SDL's file layer (which also reaches packaged assets on phones).
bool readWhole(const std::string& path, std::vector<unsigned char>& out, std::string& problem) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        problem = SDL_GetError();
        return false;
    }
    const Sint64 size = SDL_RWsize(file);
    if (size < 0) {
        problem = "size unknown";
        SDL_RWclose(file);
        return false;
    }
    out.resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < out.size()) {
        const size_t n = SDL_RWread(file, out.data() + done, 1, out.size() - done);
        if (n == 0) break;
        done += n;
    }
    SDL_RWclose(file);
    if (done != out.size()) {
        problem =
            "read stopped after " + std::to_string(done) + " of " + std::to_string(out.size()) + " bytes";
        return false;
    }
    return true;
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils files;
    return files;
}

std::string FileUtils::resourceRoot() const {
    if (!root_.empty()) return root_;
    if (const char* env = std::getenv("GLINT_RESOURCES"); env && *env) return env;
    const std::string exeFolder = executableFolder();
    if (!exeFolder.empty()) {
        const std::filesystem::path beside = std::filesystem::path(exeFolder) / kResourceFolderName;
        if (isFolder(beside)) return beside.string();
    }
#ifdef GLINT_SOURCE_RESOURCES
    return GLINT_SOURCE_RESOURCES;
#else
    return kResourceFolderName;
#endif
}

void FileUtils::setResourceRoot(const std::string& root) {
    root_ = root;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
    searchPaths_ = folders;
}

std::string FileUtils::fullPathFor(const std::string& name) const {
    if (name.empty()) return {};
    const std::filesystem::path asked(name);
    if (asked.is_absolute()) return isRegularFile(asked) ? name : std::string();

    const std::filesystem::path root(resourceRoot());
    for (const std::string& folder : searchPaths_) {
        const std::filesystem::path base(folder);
        const std::filesystem::path candidate = (base.is_absolute() ? base : root / base) / asked;
        if (isRegularFile(candidate)) return candidate.lexically_normal().string();
    }
    const std::filesystem::path candidate = root / asked;
    if (isRegularFile(candidate)) return candidate.lexically_normal().string();
    return {};
}

std::optional<std::vector<unsigned char>> FileUtils::readBytes(const std::string& name) const {
    const std::string path = fullPathFor(name);
    if (path.empty()) {
        log("FILE: \"%s\" not found under \"%s\"", name.c_str(), resourceRoot().c_str());
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    std::string problem;
    if (!readWhole(path, bytes, problem)) {
        log("FILE: cannot read \"%s\": %s", path.c_str(), problem.c_str());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<unsigned char>> FileUtils::readHead(const std::string& name, size_t count) const {
    const std::string path = fullPathFor(name);
    if (path.empty()) return std::nullopt;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::vector<unsigned char> bytes(count);
    size_t done = 0;
    while (done < count) {
        const size_t n = SDL_RWread(file, bytes.data() + done, 1, count - done);
        if (n == 0) break;
        done += n;
    }
    SDL_RWclose(file);
    bytes.resize(done);
    return bytes;
}

std::optional<std::string> FileUtils::readText(const std::string& name) const {
    std::optional<std::vector<unsigned char>> bytes = readBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
