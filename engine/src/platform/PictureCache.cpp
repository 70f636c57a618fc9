#include "PictureCache.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'G', 'L', 'P', 'I', 'C', 'v', '1', '\n'};
// Larger sides than any picture the renderer holds are not a copy of ours.
constexpr uint32_t kMaxSide = 16384;

// What a copy file starts with; then width x height RGBA pixels, rows from the top.
struct Header {
    char magic[8];
    uint64_t sourceSize;
    uint64_t sourceHash;
    uint32_t divisor;
    uint32_t fullWidth, fullHeight;
    uint32_t width, height;
    uint32_t reserved;
};

// FNV-1a over 64-bit words (the tail byte by byte): fast enough to check a picture at every start.
uint64_t hashOf(const std::vector<unsigned char>& bytes) {
    uint64_t hash = 1469598103934665603ull;
    const uint64_t prime = 1099511628211ull;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        hash = (hash ^ word) * prime;
    }
    for (; i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * prime;
    return hash;
}

}  // namespace

std::string PictureCache::defaultFolder() {
#ifdef __EMSCRIPTEN__
    // A page's only lasting folder is its profile, kept in the browser's storage and read whole
    // before every start: megabytes of pixels there would slow each start and fill the site's
    // storage, and anywhere else they would be gone at the next visit. Nothing is kept.
    return {};
#else
    return Settings::cacheFolder() + "/pictures";
#endif
}

std::string PictureCache::pathOf(const std::string& name, int divisor) const {
    // One flat folder: the resource name with its separators made safe.
    std::string flat;
    for (char c : name) flat += (c == '/' || c == '\\' || c == ':') ? '_' : c;
    return folder_ + "/" + flat + "." + std::to_string(divisor) + ".rgba";
}

SDL_Surface* PictureCache::read(const std::string& name, const std::vector<unsigned char>& source,
                                int divisor, std::pair<int, int>& fullSize) const {
    if (folder_.empty() || divisor < 1) return nullptr;
    const std::string path = pathOf(name, divisor);
    // Only a regular file is opened: a FIFO or a device put in its place must not block the start.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return nullptr;
    if (!std::filesystem::is_regular_file(status)) {
        log("PICTURES: \"%s\" is not a regular file; drawing \"%s\" from its picture", path.c_str(),
            name.c_str());
        return nullptr;
    }
    const uintmax_t fileSize = std::filesystem::file_size(path, error);
    FILE* file = error ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    Header header{};
    const bool readHeader = std::fread(&header, sizeof header, 1, file) == 1;
    const uint32_t side = static_cast<uint32_t>(divisor);
    // A copy of ours has exactly the reduced size of the full one, and its pixels fill the rest of
    // the file: anything else (cut short, foreign, sizes made up) is refused before any allocation.
    const bool wellFormed =
        readHeader && std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.divisor == side &&
        header.fullWidth > 0 && header.fullHeight > 0 && header.fullWidth <= kMaxSide &&
        header.fullHeight <= kMaxSide && header.width == (header.fullWidth + side - 1) / side &&
        header.height == (header.fullHeight + side - 1) / side &&
        fileSize == sizeof header + static_cast<uintmax_t>(header.width) * header.height * 4;
    SDL_Surface* surface = nullptr;
    if (!wellFormed) {
        log("PICTURES: \"%s\" is not a whole reduced copy; making it again", path.c_str());
    } else if (header.sourceSize == source.size() && header.sourceHash == hashOf(source)) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width),
                                                 static_cast<int>(header.height), 32, SDL_PIXELFORMAT_RGBA32);
        const size_t rowBytes = static_cast<size_t>(header.width) * 4;
        for (int y = 0; surface && y < surface->h; ++y) {
            if (std::fread(static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch,
                           1, rowBytes, file) != rowBytes) {
                SDL_FreeSurface(surface);  // shortened while being read: made again
                surface = nullptr;
            }
        }
        fullSize = {static_cast<int>(header.fullWidth), static_cast<int>(header.fullHeight)};
    }
    std::fclose(file);
    return surface;
}

bool PictureCache::write(const std::string& name, const std::vector<unsigned char>& source, int divisor,
                         const std::pair<int, int>& fullSize, SDL_Surface* reduced) const {
    if (folder_.empty() || !reduced || reduced->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const std::string path = pathOf(name, divisor);
    // Written aside and renamed over: a copy of the game reading meanwhile sees a whole file or none.
    const std::string part = path + ".part" + std::to_string(SDL_ThreadID());
    FILE* file = std::fopen(part.c_str(), "wb");
    if (!file) {
        log("PICTURES: cannot keep a reduced copy of \"%s\" in \"%s\"", name.c_str(), folder_.c_str());
        return false;
    }
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.sourceSize = source.size();
    header.sourceHash = hashOf(source);
    header.divisor = static_cast<uint32_t>(divisor);
    header.fullWidth = static_cast<uint32_t>(fullSize.first);
    header.fullHeight = static_cast<uint32_t>(fullSize.second);
    header.width = static_cast<uint32_t>(reduced->w);
    header.height = static_cast<uint32_t>(reduced->h);
    bool ok = std::fwrite(&header, sizeof header, 1, file) == 1;
    const size_t rowBytes = static_cast<size_t>(reduced->w) * 4;
    for (int y = 0; ok && y < reduced->h; ++y)
        ok = std::fwrite(
                 static_cast<const Uint8*>(reduced->pixels) + static_cast<ptrdiff_t>(y) * reduced->pitch, 1,
                 rowBytes, file) == rowBytes;
    ok = std::fclose(file) == 0 && ok;
    if (ok) {
        std::filesystem::rename(part, path, error);
        ok = !error;
    }
    if (!ok) {
        std::filesystem::remove(part, error);
        log("PICTURES: cannot keep a reduced copy of \"%s\" in \"%s\"", name.c_str(), folder_.c_str());
    }
    return ok;
}

}  // namespace engine
