#pragma once

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Keeps the reduced copies of large pictures a window holds (see PictureShrink) in files of their
// own (a cache folder, never the profile), so a later start reads the pixels instead of decoding
// and reducing the picture again. Each
// copy names the source bytes it was made from (their size and a hash): a picture changed since
// is made again. A file that is cut short, not a copy or not a regular file is logged, ignored
// and written anew. The pixels
// read back are byte for byte those reduced, so nothing drawn changes. Safe on any thread.
class PictureCache {
  public:
    // Copies live in `folder` (created when first written; empty: nothing is kept).
    explicit PictureCache(std::string folder) : folder_(std::move(folder)) {}

    // The copy of picture `name` (with these source bytes) reduced `divisor` times, and the
    // picture's full size; nullptr when none is kept or it no longer matches.
    SDL_Surface* read(const std::string& name, const std::vector<unsigned char>& source, int divisor,
                      std::pair<int, int>& fullSize) const;
    // Keeps `reduced` (RGBA32) as the copy of `name`; false after one log line when it cannot.
    bool write(const std::string& name, const std::vector<unsigned char>& source, int divisor,
               const std::pair<int, int>& fullSize, SDL_Surface* reduced) const;

    // The folder a game's copies go to: "pictures" in its cache folder (Settings::cacheFolder).
    static std::string defaultFolder();

  private:
    std::string pathOf(const std::string& name, int divisor) const;

    std::string folder_;
};

}  // namespace engine
