#include "Common/ParticleUtils.h"

#include <optional>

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

// A new effect from its definition, drawn with its registered picture. A missing definition gives
// an effect that emits nothing (the file access has named the file); the game goes on.
engine::Ref<engine::ParticleSystem> makeEffect(const Effect& effect) {
    const std::optional<engine::PlistValue> dict = engine::PropertyList::readFile(effect.definition);
    engine::Ref<engine::SpriteFrame> frame = engine::SpriteFrameCache::shared().frame(effect.frameName);
    engine::Ref<engine::ParticleSystem> system =
        engine::ParticleSystem::create(dict ? *dict : engine::PlistValue::makeDict({}), frame);
    return system;
}

}  // namespace

void ParticleUtils::initParticle() {
    for (const Effect* effect : {&kGemCrush, &kCollection, &kEggBurst, &kCookieBurst}) {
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
