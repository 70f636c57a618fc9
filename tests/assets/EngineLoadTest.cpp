// The shipped assets through the game's own loaders: the start-up atlas loading finds every frame for
// English and Chinese players alike, and the engine reads every particle definition.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/FindUtils.h"
#include "Common/FrameNames.h"
#include "engine/FileUtils.h"
#include "engine/ParticleSystem.h"
#include "engine/PropertyList.h"
#include "engine/SpriteFrameCache.h"

namespace {

// Runs the game's start-up loading as a player with these search paths would, then returns the
// required frames the shared cache lacks. The root and paths are set before loading because they
// decide which folders the atlases come from.
std::vector<std::string> missingAfterStartUp(const std::vector<std::string>& searchPaths) {
    engine::FileUtils::shared().setResourceRoot(GLINT_RESOURCES_DIR);
    engine::FileUtils::shared().setSearchPaths(searchPaths);
    // The cache outlives each call, so frames left from the previous player would hide gaps in
    // this one.
    engine::SpriteFrameCache::shared().clear();
    FindUtils::initGameRes();
    std::vector<std::string> missing;
    for (const std::string& frame : FrameNames::allRequired())
        if (!engine::SpriteFrameCache::shared().hasFrame(frame)) missing.push_back(frame);
    return missing;
}

}  // namespace

TEST(EngineLoad, StartUpFindsEveryFrameInBothLanguages) {
    const std::vector<std::vector<std::string>> players = {{"ipadhd"}, {"ipadhd_cn", "ipadhd"}};
    for (const auto& paths : players) {
        std::vector<std::string> missing = missingAfterStartUp(paths);
        std::string list;
        for (const auto& m : missing) list += " " + m;
        EXPECT_TRUE(missing.empty()) << "search paths starting with " << paths.front() << " lack:" << list;
    }
    // Leaves no frames behind for later tests in the same process.
    engine::SpriteFrameCache::shared().clear();
}

TEST(EngineLoad, EngineReadsEveryParticleDefinition) {
    engine::FileUtils::shared().setResourceRoot(GLINT_RESOURCES_DIR);
    // FileUtils is shared, so the paths are set again here; otherwise the Chinese list from the
    // test above could still apply.
    engine::FileUtils::shared().setSearchPaths({"ipadhd"});
    const char* const names[] = {"crush_gem",    "burst_collect",   "burst_egg",       "crush_cookie",
                                 "crush_iron",   "crush_wood",      "crush_egg_1",     "crush_egg_2",
                                 "crush_egg_3",  "crush_dessert_1", "crush_dessert_2", "rating_star",
                                 "levelwin_star"};
    for (const char* name : names) {
        auto dict = engine::PropertyList::readFile(std::string("particle/") + name + ".plist");
        // The assertion ends the test at the first unreadable list, since the dict is dereferenced
        // next; the expectations below let the remaining definitions be checked.
        ASSERT_TRUE(dict) << name;
        engine::ParticleSystem::Config config = engine::ParticleSystem::configFromDict(*dict);
        EXPECT_GT(config.maxParticles, 0) << name;
        EXPECT_GT(config.life, 0.0f) << name;
        EXPECT_TRUE(engine::FileUtils::shared().exists("particle/" + config.textureFileName)) << name;
    }
}
