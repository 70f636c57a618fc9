/*
 * Holds the drawing service used by the whole process. shared() gives the installed service or,
 * while there is none, a fallback that loads nothing, so callers need no null check on the service
 * itself. They still have to accept null textures.
 */
#include "engine/Graphics.h"

#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {

namespace {

// Answers when no platform service is installed: nothing loads, text has no size.
class NullGraphics : public Graphics {
  public:
    Ref<Texture> loadTexture(const std::string& name) override {
        log("Graphics: no drawing service installed; picture '%s' not loaded", name.c_str());
        return nullptr;
    }
    Ref<Texture> decodeTexture(const std::vector<unsigned char>& /*bytes*/,
                               const std::string& name) override {
        log("Graphics: no drawing service installed; picture '%s' not decoded", name.c_str());
        return nullptr;
    }
    Ref<Texture> renderText(const std::string& /*text*/, const TextStyle& /*style*/) override {
        return nullptr;
    }
};

std::unique_ptr<Graphics>& installed() {
    // Allocated on first use and never deleted, so the service is not torn down during static
    // destruction at exit.
    static std::unique_ptr<Graphics>* service = new std::unique_ptr<Graphics>();
    return *service;
}

}  // namespace

Graphics& Graphics::shared() {
    static NullGraphics* fallback = new NullGraphics();
    auto& service = installed();
    return service ? *service : *fallback;
}

void Graphics::install(std::unique_ptr<Graphics> service) {
    // The cache is emptied while the outgoing service still exists; the assignment below destroys
    // it. Installing null brings the fallback back.
    TextureCache::shared().clear();
    installed() = std::move(service);
}

}  // namespace engine
