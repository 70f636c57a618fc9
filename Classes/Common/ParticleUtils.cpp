#include "Common/ParticleUtils.h"

#include <map>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

struct Effect {
    const char* definition;
    const char* picture;
    const char* frameName;
};

const Effect kGemCrush{"particle/crush_gem.plist", "particle/crush_gem.png", "CRUSH_GEM"};
const Effect kCollection{"particle/burst_collect.plist", "particle/burst_collect.png", "BURST_COLLECT"};
const Effect kEggBurst{"particle/burst_egg.plist", "particle/burst_egg.png", "BURST_EGG"};
const Effect kCookieBurst{"particle/crush_cookie.plist", "particle/crush_cookie.png", "CRUSH_COOKIE"};

const Effect* const kEffects[] = {&kGemCrush, &kCollection, &kEggBurst, &kCookieBurst};

// Each effect's settings, read from its definition file at start-up and kept (a cascade makes
// effects many times a second). A missing definition reads as an empty one: the effect emits nothing
// (the file access has named the file) and the game goes on.
std::map<std::string, engine::ParticleSystem::Config>& definitions() {
    static std::map<std::string, engine::ParticleSystem::Config> read;
    return read;
}

void readDefinition(const Effect& effect) {
    const std::optional<engine::PlistValue> dict = engine::PropertyList::readFile(effect.definition);
    definitions()[effect.definition] =
        engine::ParticleSystem::configFromDict(dict ? *dict : engine::PlistValue::makeDict({}));
}

// A new effect from its kept definition, drawn with its registered picture.
engine::Ref<engine::ParticleSystem> makeEffect(const Effect& effect) {
    if (definitions().count(effect.definition) == 0) readDefinition(effect);
    engine::Ref<engine::SpriteFrame> frame = engine::SpriteFrameCache::shared().frame(effect.frameName);
    return engine::ParticleSystem::create(definitions()[effect.definition], frame);
}

}  // namespace

void ParticleUtils::initParticle() {
    for (const Effect* effect : kEffects) {
        readDefinition(*effect);
        engine::Ref<engine::Texture> texture = engine::TextureCache::shared().texture(effect->picture);
        if (!texture) {
            engine::log("PARTICLE PICTURE \"%s\" DID NOT LOAD, \"%s\" DRAWS NOTHING", effect->picture,
                        effect->frameName);
            continue;
        }
        engine::SpriteFrameCache::shared().addFrame(effect->frameName,
                                                    engine::SpriteFrame::createWhole(texture));
    }
}

engine::Ref<engine::ParticleSystem> ParticleUtils::getGemCrushParticle() {
    return makeEffect(kGemCrush);
}

engine::Ref<engine::ParticleSystem> ParticleUtils::getCollectionParticle() {
    return makeEffect(kCollection);
}

engine::Ref<engine::ParticleSystem> ParticleUtils::getEggBurstParticle() {
    return makeEffect(kEggBurst);
}

engine::Ref<engine::ParticleSystem> ParticleUtils::getCookieBurstParticle() {
    return makeEffect(kCookieBurst);
}
