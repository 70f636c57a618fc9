/*
 * Turns resource names into paths and reads them through SDL streams. The outcome steers the
 * caller's search: Absent lets it try the next place, while Read and Unreadable both mean the name
 * was found here. On any outcome but Read, the output holds no bytes.
 */
#include "FolderSource.h"

#include <SDL.h>

#include <algorithm>

#include "ResourceLimits.h"

namespace engine {

FolderSource::FolderSource(std::string folder) : folder_(std::move(folder)) {}

std::string FolderSource::locationOf(const std::string& name) const {
    return folder_.empty() ? name : folder_ + "/" + name;
}

ResourceSource::Outcome FolderSource::read(const std::string& name, size_t limit,
                                           std::vector<unsigned char>& out, std::string& problem) const {
    return readPath(locationOf(name), limit, out, problem);
}

ResourceSource::Outcome FolderSource::readPath(const std::string& path, size_t limit,
                                               std::vector<unsigned char>& out, std::string& problem) {
    out.clear();
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) return Outcome::Absent;
    const Sint64 size = SDL_RWsize(file);
    // A folder opens like a file on some systems, with a made-up size, but gives no bytes: it does not
    // hold the name. The first byte tells.
    unsigned char first = 0;
    // A size of 0 skips the probe, so an empty file counts as read, with no bytes. An unknown
    // (negative) size is still probed, which separates something that is absent from something
    // that exists but cannot be sized.
    if (size != 0 && SDL_RWread(file, &first, 1, 1) != 1) {
        SDL_RWclose(file);
        return Outcome::Absent;
    }
    if (size < 0) {
        SDL_RWclose(file);
        problem = "its size cannot be told";
        return Outcome::Unreadable;
    }
    // The limit is applied before the size check, so the head of an oversized file can still be
    // read: with a limit of 4, want is 4 however large the file is.
    const uint64_t want = std::min<uint64_t>(static_cast<uint64_t>(size), limit);
    if (want > kMaxResourceBytes) {
        SDL_RWclose(file);
        problem = "it has " + std::to_string(size) + " bytes, more than the " +
                  std::to_string(kMaxResourceBytes) + " a resource may have";
        return Outcome::Unreadable;
    }
    out.resize(static_cast<size_t>(want));
    size_t done = 0;
    // The probe has already moved the stream past the first byte, so it is put back here and the
    // loop goes on from the second.
    if (!out.empty()) out[done++] = first;
    while (done < out.size()) {
        const size_t n = SDL_RWread(file, out.data() + done, 1, out.size() - done);
        if (n == 0) break;
        done += n;
    }
    SDL_RWclose(file);
    if (done != out.size()) {
        problem =
            "the read stopped after " + std::to_string(done) + " of " + std::to_string(out.size()) + " bytes";
        out.clear();
        return Outcome::Unreadable;
    }
    return Outcome::Read;
}

}  // namespace engine
