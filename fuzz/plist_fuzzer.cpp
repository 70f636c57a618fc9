// Feeds arbitrary text to the property-list reader as a file, and what it accepts to the atlas and
// particle loaders on top of it, then runs the particle system a few frames. Any crash, hang, leak,
// undefined conversion or unbounded allocation is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/AutoreleasePool.h"
#include "engine/ParticleSystem.h"
#include "engine/PropertyList.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {
volatile double gSink = 0;
constexpr int kFrames = 3;
constexpr float kFrameSeconds = 0.5f;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzzsupport::writeScratch("texture/fuzz.plist", text);

    // The atlas loader, through the file layer as the game reads it.
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    frames.clear();
    engine::TextureCache::shared().clear();
    gSink = gSink + frames.addFramesFromFile("texture/fuzz.plist") + static_cast<double>(frames.frameCount());

    // The particle loader, on the same document.
    engine::ParticleSystem::forgetDefinitions();
    engine::Ref<engine::ParticleSystem> system = engine::ParticleSystem::create("texture/fuzz.plist");
    for (int frame = 0; frame < kFrames; ++frame) system->advance(kFrameSeconds);
    gSink = gSink + static_cast<double>(system->particleCount()) + system->emissionRate();
    system = nullptr;
    // What the game releases at the end of every frame: no frame runs here.
    engine::AutoreleasePool::shared().drain();

    // The reader's own answers on every value it gives.
    if (const auto doc = engine::PropertyList::parse(text)) {
        for (const auto& [key, value] : doc->dict()) {
            gSink = gSink + value.asNumber() + static_cast<double>(value.asString().size()) + value.asBool();
            gSink = gSink + static_cast<double>(value.array().size() + value.dict().size());
        }
    }
    return 0;
}
