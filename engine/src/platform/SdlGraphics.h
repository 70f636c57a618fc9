#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PictureCache.h"
#include "engine/Graphics.h"

namespace engine {

// Pictures through SDL_image and text through SDL_ttf. With a renderer, textures hold real pixels;
// without one (a headless run that does not draw) they carry only their size, so layout and text
// measurement match a drawn run exactly.
class SdlGraphics : public Graphics {
  public:
    // `renderer` may be nullptr (measuring only); `rendererAlive` is false once it is destroyed.
    // TTF must be initialised by the caller.
    SdlGraphics(SDL_Renderer* renderer, std::shared_ptr<const bool> rendererAlive);
    ~SdlGraphics() override;

    Ref<Texture> loadTexture(const std::string& name) override;
    Ref<Texture> decodeTexture(const std::vector<unsigned char>& bytes, const std::string& name) override;
    Ref<Texture> renderText(const std::string& text, const TextStyle& style) override;
    // A window showing design pixels at half size or less gets pictures at half their resolution.
    bool fitPicturesTo(float pixelsPerUnit) override;
    void reloadTexture(const std::string& name, Texture& texture) override;
    void decodeAhead(const std::vector<std::string>& names) override;
    bool tintsExactly() const override { return tintsExactly_; }

    // Path of the font used for system-font text (empty when the machine has none).
    static std::string systemFontPath();

  private:
    struct FontFile {
        std::vector<unsigned char> bytes;  // TTF reads glyphs from here while the fonts live
        std::map<int, TTF_Font*> sizes;
        bool broken = false;
    };

    TTF_Font* fontFor(const TextStyle& style);
    TTF_Font* openFont(const std::string& key, const std::string& file, int size);
    // Makes a texture of a surface (and frees it); `logical` is its size in design pixels when the
    // surface is a shrunk copy of the picture.
    Ref<Texture> textureFrom(SDL_Surface* surface, const std::string& what,
                             std::optional<std::pair<int, int>> logical = std::nullopt);
    // A picture file's bytes; nullopt after one log line when missing or empty.
    std::optional<std::vector<unsigned char>> readPicture(const std::string& name);
    // Decodes a picture's bytes, checking its header first; nullptr after one log line.
    // Safe on a worker thread (it reads only what is fixed once the service is made).
    SDL_Surface* decodeSurface(const std::vector<unsigned char>& bytes, const std::string& name) const;
    // The decoded picture `divisor` times smaller (a shrunk copy, or itself when that gains nothing).
    SDL_Surface* atResolution(SDL_Surface* picture, int divisor) const;

    // Decodes a picture at `divisor` times smaller (through the cache of reduced copies); `size`
    // gets its full size. nullptr after one log line. Safe on a worker thread.
    SDL_Surface* decodeAt(const std::vector<unsigned char>& bytes, const std::string& name, int divisor,
                          std::pair<int, int>& size) const;

    // A picture decoded by a worker: the surface (nullptr when it did not decode, logged), its size
    // in design pixels, and the divisor it was shrunk by.
    struct Decoded {
        SDL_Surface* surface = nullptr;
        std::pair<int, int> size;
        int divisor = 1;
    };
    // Pictures being decoded ahead, by name; the worker's future waits for it when dropped.
    std::map<std::string, std::future<Decoded>> ahead_;

    SDL_Renderer* renderer_;
    std::shared_ptr<const bool> rendererAlive_;
    int pictureDivisor_ = 1;
    bool tintsExactly_ = true;
    PictureCache reduced_;  // pictures are held this many times smaller on each side
    int maxTextureWidth_ = 0;
    int maxTextureHeight_ = 0;
    std::map<std::string, FontFile> fonts_;
    std::set<std::string> reportedFonts_;
};

}  // namespace engine
