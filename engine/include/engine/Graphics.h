#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/TextStyle.h"
#include "engine/Texture.h"

namespace engine {

// The resource service that drawable nodes use: loads pictures and renders text. The platform
// installs its implementation (SDL, or a headless one that still measures text with the real font);
// tests install fakes. Until one is installed a null service answers: no textures, empty text.
class Graphics {
  public:
    virtual ~Graphics() = default;

    // The installed service (the null service when none is installed).
    static Graphics& shared();
    // Installs a service (nullptr restores the null one); clears the texture cache.
    static void install(std::unique_ptr<Graphics> service);

    // Loads a picture by resource name (through FileUtils); nullptr after one log line naming the
    // file and what is wrong. Called once per name: TextureCache keeps the result.
    virtual Ref<Texture> loadTexture(const std::string& name) = 0;
    // Decodes a picture held in memory (the bytes of a PNG or JPEG file); `name` says where it came
    // from in log lines. nullptr after one log line naming it and what is wrong.
    virtual Ref<Texture> decodeTexture(const std::vector<unsigned char>& bytes, const std::string& name) = 0;
    // Renders a text into a texture whose size is the text's size (outline included); an empty
    // text gives nullptr. A headless service may return a texture without pixels of the right size.
    virtual Ref<Texture> renderText(const std::string& text, const TextStyle& style) = 0;
    // Tells the service how many window pixels a design unit covers, so pictures may be held at a
    // coarser resolution while the window shows them much smaller (a texture keeps its size in
    // design pixels either way). True when textures loaded before are now too coarse and should be
    // loaded again (reloadTexture). Services that draw into a picture of their own never shrink.
    virtual bool fitPicturesTo(float /*pixelsPerUnit*/) { return false; }
    // Loads a picture again into an existing texture of that name, at the current resolution.
    virtual void reloadTexture(const std::string& /*name*/, Texture& /*texture*/) {}
    // Starts decoding pictures the next scene will load, each on a worker thread of its own, so
    // they decode side by side and while the main thread goes on; loadTexture of such a name then
    // takes the decoded picture (waiting for it when needed). A service may load them as usual.
    virtual void decodeAhead(const std::vector<std::string>& /*names*/) {}
    // True when a texture drawn in a colour gives exactly the pixels of a copy of it in that colour
    // (so a label may draw its black shadow from the text's own texture).
    virtual bool tintsExactly() const { return true; }
};

}  // namespace engine
