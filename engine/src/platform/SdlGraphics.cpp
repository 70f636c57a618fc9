/*
 * Turns picture files and text into textures for an SDL renderer. A picture's bytes are read on
 * the main thread, decoded (or fetched from the cache of reduced copies), perhaps halved, and
 * uploaded; decodeAhead moves the middle part to worker threads and loadTexture collects the
 * result. Text is drawn with SDL_ttf, outlined and blurred on surfaces, and then takes the same
 * upload. A surface has one owner at a time, and textureFrom frees the one it is given on every
 * path.
 */
#include "SdlGraphics.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "PictureShrink.h"
#include "SdlTexture.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PictureHeader.h"

namespace engine {

namespace {

// Stands for the system font in the maps that otherwise hold font file names.
const char* const kSystemFontKey = "<system>";
// Fonts a Debian desktop has (fonts-dejavu-core is in the set-up list), best first.
const char* const kSystemFontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/system/fonts/Roboto-Regular.ttf",
};
const int kMinFontSize = 1;
// Repeated box blurs come close to a Gaussian one; three are enough to hide the square shape of
// the box.
const int kBlurPasses = 3;
// Window pixels per design unit at or below which pictures are held at half resolution.
const float kHalfResolutionScale = 0.5f + 1e-4f;
const int kMinShrunkSide = 64;
// No caption of a game is this long; the font library would build a picture of any length asked.
const size_t kMaxRenderedTextBytes = 4096;

int ttfAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// One pass of a box blur of the given radius along rows (horizontal) or columns, on premultiplied
// RGBA bytes.
void boxBlurPass(std::vector<float>& pixels, int width, int height, int radius, bool horizontal) {
    // The blur slides a window of 2 * radius + 1 pixels along each line, so its cost per pixel
    // does not grow with the radius. Places outside the line count as clear: with radius 1, the
    // values 0 0 9 0 0 become 0 3 3 3 0.
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    std::vector<float> line(static_cast<size_t>(length) * 4);
    const float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float* {
            const int x = horizontal ? i : l;
            const int y = horizontal ? l : i;
            return &pixels[(static_cast<size_t>(y) * width + x) * 4];
        };
        // Results are written over the source, so the sums must come from a copy; otherwise pixels
        // already blurred would be subtracted again.
        for (int i = 0; i < length; ++i) std::copy(at(i), at(i) + 4, &line[static_cast<size_t>(i) * 4]);
        float sum[4] = {0, 0, 0, 0};
        // Fills the window centred on pixel 0; the loop below then moves it one pixel at a time.
        for (int k = -radius; k <= radius; ++k) {
            if (k < 0 || k >= length) continue;
            for (int c = 0; c < 4; ++c) sum[c] += line[static_cast<size_t>(k) * 4 + c];
        }
        for (int i = 0; i < length; ++i) {
            float* out = at(i);
            for (int c = 0; c < 4; ++c) out[c] = sum[c] * norm;
            // After pixel i is written, the window moves on to i + 1: its oldest pixel leaves and
            // the next one enters, where they lie inside the line.
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            for (int c = 0; c < 4; ++c) {
                if (leaving >= 0) sum[c] -= line[static_cast<size_t>(leaving) * 4 + c];
                if (entering < length) sum[c] += line[static_cast<size_t>(entering) * 4 + c];
            }
        }
    }
}

// Returns a copy of the RGBA32 surface padded by `pad` on each side and blurred.
SDL_Surface* blurred(SDL_Surface* source, float blur) {
    // The padding gives the blur room to spread. A blur of 4 pads 4 pixels on each side, so a text
    // 10 wide becomes 18 wide, with a box radius of 1. The lower bound of 1 matters for small
    // blurs, which would otherwise round to a radius of 0 and change nothing.
    const int pad = static_cast<int>(std::ceil(blur));
    const int radius = std::max(1, static_cast<int>(std::lround(blur / kBlurPasses)));
    const int w = source->w + 2 * pad;
    const int h = source->h + 2 * pad;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    std::vector<float> pixels(static_cast<size_t>(w) * h * 4, 0.0f);
    for (int y = 0; y < source->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(source->pixels) + y * source->pitch;
        for (int x = 0; x < source->w; ++x) {
            const Uint8* p = row + x * 4;
            float* q = &pixels[(static_cast<size_t>(y + pad) * w + x + pad) * 4];
            // Colour is multiplied by alpha before blurring, so clear pixels do not darken the
            // edges with their colour.
            const float a = p[3] / 255.0f;
            q[0] = p[0] * a;
            q[1] = p[1] * a;
            q[2] = p[2] * a;
            q[3] = p[3];
        }
    }
    for (int pass = 0; pass < kBlurPasses; ++pass) {
        boxBlurPass(pixels, w, h, radius, true);
        boxBlurPass(pixels, w, h, radius, false);
    }
    for (int y = 0; y < h; ++y) {
        Uint8* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < w; ++x) {
            const float* q = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            // Undoes the multiplication; where alpha is 0 there is no colour to recover and a
            // division by it must be avoided.
            const float a = q[3] / 255.0f;
            Uint8* p = row + x * 4;
            for (int c = 0; c < 3; ++c)
                p[c] = a > 0.0f ? static_cast<Uint8>(std::clamp(q[c] / a, 0.0f, 255.0f)) : 0;
            p[3] = static_cast<Uint8>(std::clamp(q[3], 0.0f, 255.0f));
        }
    }
    return out;
}

}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, std::shared_ptr<const bool> rendererAlive)
    : renderer_(renderer), rendererAlive_(std::move(rendererAlive)), reduced_(PictureCache::defaultFolder()) {
    if (renderer_) {
        SDL_RendererInfo info{};
        // A limit of 0 counts as unknown: the size checks in textureFrom apply only above 0, and
        // decodeSurface then falls back to PictureHeader::kMaxSide.
        if (SDL_GetRendererInfo(renderer_, &info) == 0) {
            maxTextureWidth_ = info.max_texture_width;
            maxTextureHeight_ = info.max_texture_height;
            // SDL's software renderer blends a colour-modulated texture with its own rounding.
            tintsExactly_ = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        }
    }
}

SdlGraphics::~SdlGraphics() {
    // Workers use this object, so each must finish before the members go; get() waits for it.
    // Pictures nobody collected are freed here.
    for (auto& [name, decoding] : ahead_) {
        if (SDL_Surface* left = decoding.get().surface) SDL_FreeSurface(left);
    }
    // Open fonts still read from the bytes in their FontFile, so they are closed while fonts_ is
    // intact.
    for (auto& [key, file] : fonts_) {
        for (auto& [size, font] : file.sizes) TTF_CloseFont(font);
    }
}

std::string SdlGraphics::systemFontPath() {
    for (const char* candidate : kSystemFontCandidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return {};
}

Ref<Texture> SdlGraphics::textureFrom(SDL_Surface* surface, const std::string& what,
                                      std::optional<std::pair<int, int>> logical) {
    // A reduced picture passes its full size as `logical`, so the texture reports the same size at
    // either resolution. Without it the surface's own size counts. The surface must not be null.
    const int w = logical ? logical->first : surface->w;
    const int h = logical ? logical->second : surface->h;
    // Without a live renderer nothing can be uploaded, but the caller still gets a texture that
    // carries the size.
    if (!renderer_ || !rendererAlive_ || !*rendererAlive_) {
        SDL_FreeSurface(surface);
        return makeRef<Texture>(w, h);
    }
    if ((maxTextureWidth_ > 0 && w > maxTextureWidth_) || (maxTextureHeight_ > 0 && h > maxTextureHeight_)) {
        log("GRAPHICS: \"%s\" is %dx%d, larger than the %dx%d this renderer can hold; not drawn",
            what.c_str(), w, h, maxTextureWidth_, maxTextureHeight_);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        log("GRAPHICS: cannot make a texture of \"%s\": %s", what.c_str(), SDL_GetError());
        return nullptr;
    }
    return makeRef<SdlTexture>(texture, w, h, rendererAlive_);
}

Ref<Texture> SdlGraphics::loadTexture(const std::string& name) {
    // A future gives its result once, so the entry is erased as soon as it is taken; a later load
    // of the same name reads the file again. If the worker is still busy, get() waits for it.
    if (auto found = ahead_.find(name); found != ahead_.end()) {
        Decoded picture = found->second.get();
        ahead_.erase(found);
        if (!picture.surface) return nullptr;  // logged by the worker
        if (picture.divisor == pictureDivisor_) return textureFrom(picture.surface, name, picture.size);
        SDL_FreeSurface(picture.surface);  // the window changed scale meanwhile: loaded again below
    }
    std::optional<std::vector<unsigned char>> bytes = readPicture(name);
    if (!bytes) return nullptr;
    return decodeTexture(*bytes, name);
}

Ref<Texture> SdlGraphics::decodeTexture(const std::vector<unsigned char>& bytes, const std::string& name) {
    std::pair<int, int> size;
    SDL_Surface* picture = decodeAt(bytes, name, pictureDivisor_, size);
    if (!picture) return nullptr;
    return textureFrom(picture, name, size);
}

SDL_Surface* SdlGraphics::decodeAt(const std::vector<unsigned char>& bytes, const std::string& name,
                                   int divisor, std::pair<int, int>& size) const {
    // The kept copy is matched against the encoded bytes, so a hit skips decoding altogether and
    // also fills in the full size.
    if (divisor >= 2 && renderer_) {
        if (SDL_Surface* kept = reduced_.read(name, bytes, divisor, size)) return kept;
    }
    SDL_Surface* picture = decodeSurface(bytes, name);
    if (!picture) return nullptr;
    // Taken before atResolution, which may free this surface.
    size = {picture->w, picture->h};
    SDL_Surface* held = atResolution(picture, divisor);
    // The pointers differ only when the picture was really shrunk, so full-size pictures are not
    // cached. A failed write does no harm to this load: the surface in hand is used all the same.
    if (held != picture) reduced_.write(name, bytes, divisor, size, held);
    return held;
}

bool SdlGraphics::fitPicturesTo(float pixelsPerUnit) {
    // The small margin in the limit lets a scale of 0.50005 still count as half. A scale of 0.6
    // gives divisor 1, and so does 0 or less.
    const int divisor = pixelsPerUnit > 0.0f && pixelsPerUnit <= kHalfResolutionScale ? 2 : 1;
    if (divisor == pictureDivisor_) return false;
    // True only on the way from 2 to 1, when pictures held at half resolution have become too
    // coarse; going coarser returns false although the divisor changes.
    const bool finer = divisor < pictureDivisor_;
    pictureDivisor_ = divisor;
    return finer;
}

void SdlGraphics::reloadTexture(const std::string& name, Texture& texture) {
    auto* held = dynamic_cast<SdlTexture*>(&texture);
    // Pictures decoded from bytes held elsewhere (inside a particle file) have no file to read again.
    if (!held || !renderer_ || !rendererAlive_ || !*rendererAlive_ || !FileUtils::shared().exists(name))
        return;
    // Each failure from here on returns with the old texture still in place. On success the new
    // one is swapped into the same object, so references to it stay valid.
    std::optional<std::vector<unsigned char>> bytes = readPicture(name);
    std::pair<int, int> size;
    SDL_Surface* surface = bytes ? decodeAt(*bytes, name, pictureDivisor_, size) : nullptr;
    if (!surface) return;
    SDL_Texture* replacement = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!replacement) {
        log("GRAPHICS: cannot make a texture of \"%s\": %s", name.c_str(), SDL_GetError());
        return;
    }
    held->replace(replacement);
}

void SdlGraphics::decodeAhead(const std::vector<std::string>& names) {
#ifdef __EMSCRIPTEN__
    // The browser build has no threads to decode on (starting one aborts): each picture decodes
    // when it is first drawn, as without this call.
    (void)names;
    return;
#endif
    for (const std::string& name : names) {
        // A name given twice, or still waiting to be collected, is decoded once.
        if (ahead_.count(name) != 0) continue;
        // Read here: file look-ups belong to the main thread; decoding touches nothing shared.
        std::optional<std::vector<unsigned char>> bytes = readPicture(name);
        if (!bytes) continue;
        // Copied for the worker, since fitPicturesTo may change the member meanwhile. The result
        // carries it along so that loadTexture can tell a picture made for another scale.
        const int divisor = pictureDivisor_;
        ahead_[name] = std::async(std::launch::async, [this, name, divisor, bytes = std::move(*bytes)] {
            Decoded picture;
            picture.divisor = divisor;
            picture.surface = decodeAt(bytes, name, divisor, picture.size);
            return picture;
        });
    }
}

SDL_Surface* SdlGraphics::atResolution(SDL_Surface* picture, int divisor) const {
    // Small pictures gain nothing; a renderer that cannot draw (headless, no renderer) keeps all.
    if (divisor < 2 || !renderer_ || picture->w < kMinShrunkSide || picture->h < kMinShrunkSide)
        return picture;
    // Takes over `picture`: it is freed once a smaller one exists, and handed back unchanged when
    // shrinking fails.
    SDL_Surface* shrunk = shrinkPicture(picture, divisor);
    if (!shrunk) return picture;
    SDL_FreeSurface(picture);
    return shrunk;
}

std::optional<std::vector<unsigned char>> SdlGraphics::readPicture(const std::string& name) {
    std::optional<std::vector<unsigned char>> bytes = FileUtils::shared().readBytes(name);
    if (!bytes) return std::nullopt;  // FileUtils logged the missing file
    if (bytes->empty()) {
        log("GRAPHICS: picture \"%s\" is an empty file", name.c_str());
        return std::nullopt;
    }
    return bytes;
}

SDL_Surface* SdlGraphics::decodeSurface(const std::vector<unsigned char>& bytes,
                                        const std::string& name) const {
    // The size is checked before decoding: a header may claim a picture of many gigabytes.
    const std::optional<PictureHeader::Dimensions> size = PictureHeader::read(bytes.data(), bytes.size());
    if (!size) {
        log("GRAPHICS: picture \"%s\" is not a PNG or JPEG picture, or its header is broken; not loaded",
            name.c_str());
        return nullptr;
    }
    // The renderer's own limit is used when known, so a picture it could not hold is refused
    // before memory is spent on its pixels.
    const int maxWidth = maxTextureWidth_ > 0 ? maxTextureWidth_ : PictureHeader::kMaxSide;
    const int maxHeight = maxTextureHeight_ > 0 ? maxTextureHeight_ : PictureHeader::kMaxSide;
    if (size->width > maxWidth || size->height > maxHeight) {
        log("GRAPHICS: picture \"%s\" is %dx%d, larger than the %dx%d this renderer can hold; not loaded",
            name.c_str(), size->width, size->height, maxWidth, maxHeight);
        return nullptr;
    }
    // The stream reads straight from `bytes`, and the 1 makes IMG_Load_RW close it on success and
    // failure alike.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) log("GRAPHICS: picture \"%s\" does not load: %s", name.c_str(), IMG_GetError());
    return surface;
}

TTF_Font* SdlGraphics::openFont(const std::string& key, const std::string& file, int size) {
    FontFile& font = fonts_[key];
    // One failure marks the file broken for every size, so it is not read or logged again at each
    // text drawn.
    if (font.broken) return nullptr;
    if (auto found = font.sizes.find(size); found != font.sizes.end()) return found->second;
    // The file is read once and shared by all its sizes. SDL_ttf keeps reading from this memory
    // while a font is open, so the bytes must stay unchanged as long as any size is.
    if (font.bytes.empty()) {
        std::optional<std::vector<unsigned char>> bytes = FileUtils::shared().readBytes(file);
        if (!bytes || bytes->empty()) {
            font.broken = true;
            return nullptr;
        }
        font.bytes = std::move(*bytes);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(font.bytes.data(), static_cast<int>(font.bytes.size()));
    TTF_Font* opened = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!opened) {
        log("TEXT: font \"%s\" does not load: %s", file.c_str(), TTF_GetError());
        font.broken = true;
        return nullptr;
    }
    font.sizes[size] = opened;
    return opened;
}

TTF_Font* SdlGraphics::fontFor(const TextStyle& style) {
    // Sizes are rounded to whole ones, which also bounds the number of fonts opened: 17.6 and 18.2
    // share size 18.
    const int size = std::max(kMinFontSize, static_cast<int>(std::lround(style.size)));
    if (!style.systemFont) {
        if (TTF_Font* font = openFont(style.font, style.font, size)) return font;
        // insert() reports whether the name is new, so the message appears once per font and not
        // once per text.
        if (reportedFonts_.insert(style.font).second) {
            log("TEXT: font \"%s\" cannot be used; its text is drawn in the system font", style.font.c_str());
        }
    }
    const std::string path = systemFontPath();
    if (path.empty()) {
        if (reportedFonts_.insert(kSystemFontKey).second)
            log("TEXT: no system font found; such text is not drawn");
        return nullptr;
    }
    return openFont(kSystemFontKey, path, size);
}

Ref<Texture> SdlGraphics::renderText(const std::string& text, const TextStyle& style) {
    if (text.empty()) return nullptr;
    if (text.size() > kMaxRenderedTextBytes) {
        log("TEXT: a text of %zu bytes is more than the %zu a label may show; not drawn: \"%.40s...\"",
            text.size(), kMaxRenderedTextBytes, text.c_str());
        return nullptr;
    }
    TTF_Font* font = fontFor(style);
    if (!font) return nullptr;

    TTF_SetFontWrappedAlign(font, ttfAlign(style.align));
    // A width of 0 lets only the line breaks in the text end a line.
    const Uint32 wrap = style.wrapWidth > 0.0f ? static_cast<Uint32>(std::lround(style.wrapWidth)) : 0;
    const SDL_Color fillColor{style.color.r, style.color.g, style.color.b, style.color.a};
    // Fonts are shared between texts and keep their settings, so alignment and outline are set
    // anew for each one.
    TTF_SetFontOutline(font, 0);
    SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), fillColor, wrap);
    if (!fill) {
        log("TEXT: cannot render \"%s\": %s", text.c_str(), TTF_GetError());
        return nullptr;
    }
    SDL_Surface* result = fill;
    const int outline = static_cast<int>(std::lround(style.outlineWidth));
    if (outline > 0) {
        // The outlined glyphs are drawn first, the plain ones over them, moved in by the outline width.
        const SDL_Color outlineColor{style.outlineColor.r, style.outlineColor.g, style.outlineColor.b,
                                     style.outlineColor.a};
        TTF_SetFontOutline(font, outline);
        // The outlined picture is larger by the outline on each side, so with an outline of 2 the
        // plain glyphs go to (2, 2). If it cannot be made, the text is drawn without an outline.
        SDL_Surface* back = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), outlineColor, wrap);
        TTF_SetFontOutline(font, 0);
        if (back) {
            // Blending mixes the glyphs in by their alpha; a plain copy would stamp their clear
            // background over the outline.
            SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
            SDL_Rect at{outline, outline, fill->w, fill->h};
            SDL_BlitSurface(fill, nullptr, back, &at);
            SDL_FreeSurface(fill);
            result = back;
        }
    }
    if (style.blur > 0.0f) {
        // The blur reads bytes in R, G, B, A order, which SDL_ttf's surfaces need not have.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(result, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(result);
        if (!rgba) return nullptr;
        result = blurred(rgba, style.blur);
        SDL_FreeSurface(rgba);
        if (!result) return nullptr;
    }
    // The quoted text serves only as a name in log lines.
    return textureFrom(result, "text \"" + text + "\"");
}

}  // namespace engine
