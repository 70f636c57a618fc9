/*
 * Checks that each of four particle effects combines its own definition with its own picture,
 * reading small fixture definitions. The test registers a texture for each picture, lets
 * initParticle set things up, then compares each effect with the frame and texture caches. The
 * file paths and both caches are shared by the process, so the test puts back or removes what it
 * changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "Common/ParticleUtils.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

// Each effect reads its own definition and draws with its own registered picture.
TEST(ParticleUtils, EffectsPairTheirDefinitionWithTheirPicture) {
    engine::FileUtils& files = engine::FileUtils::shared();
    const std::string savedRoot = files.resourceRoot();
    const std::vector<std::string> savedPaths = files.searchPaths();
    files.setResourceRoot(std::string(GLINT_TEST_DIR) + "/fixtures");
    files.setSearchPaths({"good"});

    struct Case {
        const char* picture;
        const char* frame;
        engine::Ref<engine::ParticleSystem> (*make)();
        int maxParticles;  // as written in the fixture definition
    };
    // The four counts differ, so an effect that read another one's definition would fail on its
    // count.
    const Case cases[] = {
        {"particle/crush_gem.png", "CRUSH_GEM", ParticleUtils::getGemCrushParticle, 12},
        {"particle/burst_collect.png", "BURST_COLLECT", ParticleUtils::getCollectionParticle, 24},
        {"particle/burst_egg.png", "BURST_EGG", ParticleUtils::getEggBurstParticle, 36},
        {"particle/crush_cookie.png", "CRUSH_COOKIE", ParticleUtils::getCookieBurstParticle, 48},
    };
    // The textures go in before initParticle runs, because the frames it leaves in the cache must
    // hold these very textures.
    for (const Case& c : cases) engine::TextureCache::shared().add(c.picture, new engine::Texture(8, 8));
    ParticleUtils::initParticle();

    for (const Case& c : cases) {
        engine::Ref<engine::SpriteFrame> frame = engine::SpriteFrameCache::shared().frame(c.frame);
        ASSERT_TRUE(frame) << c.frame;
        EXPECT_EQ(frame->texture(), engine::TextureCache::shared().texture(c.picture).get()) << c.frame;
        engine::Ref<engine::ParticleSystem> effect = c.make();
        EXPECT_EQ(effect->frame(), frame.get()) << c.frame;
        EXPECT_EQ(effect->config().maxParticles, c.maxParticles) << c.frame;
        EXPECT_EQ(effect->parent(), nullptr) << c.frame;
    }

    // Without its definition file at start-up an effect still comes back, emitting nothing.
    files.setSearchPaths({"nowhere"});
    // The second call has to look the definitions up again: if the first ones were kept, the count
    // would still be 12.
    ParticleUtils::initParticle();
    EXPECT_EQ(ParticleUtils::getGemCrushParticle()->config().maxParticles, 0);

    for (const Case& c : cases) {
        engine::TextureCache::shared().remove(c.picture);
        engine::SpriteFrameCache::shared().removeFrame(c.frame);
    }
    files.setResourceRoot(savedRoot);
    files.setSearchPaths(savedPaths);
}

}  // namespace
