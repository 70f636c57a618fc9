/*
 * Builds the ordered list of folders that may hold the game's resources and picks the first that
 * exists. An empty executable folder only leaves out the entries based on it. Nothing is kept
 * between calls, so a changed environment shows at the next one.
 */
#include "ResourceRoots.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

const char* const kResourceFolderName = "Resources";

#ifdef GLINT_SHARE_NAME
const char* const kShareName = GLINT_SHARE_NAME;
#else
const char* const kShareName = "glint";
#endif

bool isFolder(const std::filesystem::path& path) {
    // With an error_code nothing is thrown: a path that cannot be examined counts as no folder.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    // Compares the folders on disk and not their spelling, so a symbolic link to the build folder
    // still matches.
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The parts of a colon-separated list; relative entries are ignored, as the XDG rules ask.
std::vector<std::string> absoluteEntries(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= list.size()) {
        // The last entry has no colon, so npos becomes list.size() and the next start passes the
        // end of the loop: "/a:b:/c" gives "/a" and "/c".
        const size_t end = std::min(list.find(':', start), list.size());
        const std::string entry = list.substr(start, end - start);
        if (!entry.empty() && entry.front() == '/') out.push_back(entry);
        start = end + 1;
    }
    return out;
}

}  // namespace

std::vector<std::string> ResourceRoots::candidates(const std::string& executableFolder) {
    std::vector<std::string> out;
    const std::filesystem::path exe(executableFolder);
    if (!executableFolder.empty()) out.push_back((exe / kResourceFolderName).string());
#if defined(GLINT_SOURCE_RESOURCES) && defined(GLINT_BUILD_FOLDER)
    if (!executableFolder.empty() && sameFolder(exe, GLINT_BUILD_FOLDER))
        out.push_back(GLINT_SOURCE_RESOURCES);
#endif
    if (!executableFolder.empty())
        out.push_back((exe / ".." / "share" / kShareName / kResourceFolderName).lexically_normal().string());
#ifdef GLINT_INSTALLED_RESOURCES
    out.push_back(GLINT_INSTALLED_RESOURCES);
#endif
    std::string dataHome = environment("XDG_DATA_HOME");
    // A relative value counts as unset; without HOME as well, the user's own folder is left out.
    if (dataHome.empty() || dataHome.front() != '/') {
        const std::string home = environment("HOME");
        dataHome = home.empty() ? "" : home + "/.local/share";
    }
    std::vector<std::string> dataDirs = absoluteEntries(environment("XDG_DATA_DIRS"));
    if (dataDirs.empty()) dataDirs = {"/usr/local/share", "/usr/share"};
    // Put in front so that the user's copy wins over a system-wide one.
    if (!dataHome.empty()) dataDirs.insert(dataDirs.begin(), dataHome);
    for (const std::string& dir : dataDirs)
        out.push_back((std::filesystem::path(dir) / kShareName / kResourceFolderName).string());
    return out;
}

std::string ResourceRoots::find(const std::string& executableFolder) {
    for (const std::string& candidate : candidates(executableFolder)) {
        if (isFolder(candidate)) return candidate;
    }
    return {};
}

}  // namespace engine
