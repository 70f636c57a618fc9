#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

namespace engine {

// Textures by resource name, loaded once through the Graphics service. A name that failed to load
// is remembered, so it is logged once and not tried again every frame.
class TextureCache {
  public:
    static TextureCache& shared();

    // The texture for a resource name (loading it on first use), or nullptr when it cannot load.
    Ref<Texture> texture(const std::string& name);
    // The size in pixels of a picture without decoding it: from the texture when it is loaded, else
    // from a PNG file's header. nullopt (without a log line) when neither tells it.
    std::optional<Size> pictureSize(const std::string& name) const;
    // True when the picture has been loaded (or tried and failed).
    bool isLoaded(const std::string& name) const { return textures_.count(name) != 0; }
    // Registers a texture under a name (replacing what was there).
    void add(const std::string& name, const Ref<Texture>& texture);
    void remove(const std::string& name);
    // Lets go of every loaded texture nothing else holds (no sprite, frame or node uses it), so its
    // memory is freed; it loads again when drawn again. Failures stay remembered. Gives the count.
    int releaseUnused();
    // Loads every loaded picture again in place (Graphics::reloadTexture), for a finer resolution.
    void reloadAll();
    // Forgets everything (textures stay alive while frames or sprites use them).
    void clear();

  private:
    std::map<std::string, Ref<Texture>> textures_;
};

}  // namespace engine
