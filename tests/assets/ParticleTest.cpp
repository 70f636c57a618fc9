// Every particle definition the game creates is shipped with its picture and emits particles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AssetFiles.h"

namespace {

const char* const kDefinitions[] = {
    "crush_gem",       "burst_collect", "burst_egg",     "crush_cookie", "crush_iron",
    "crush_wood",      "crush_egg_1",   "crush_egg_2",   "crush_egg_3",  "crush_dessert_1",
    "crush_dessert_2", "rating_star",   "levelwin_star",
};
// Pictures registered as frames at start-up, by file name.
const char* const kRegisteredPictures[] = {"crush_gem.png", "burst_collect.png", "burst_egg.png",
                                           "crush_cookie.png"};

double number(const std::map<std::string, std::string>& d, const char* key) {
    auto it = d.find(key);
    return it == d.end() ? 0.0 : std::atof(it->second.c_str());
}

}  // namespace

TEST(Particles, EveryDefinitionHasItsPictureAndEmits) {
    for (const char* name : kDefinitions) {
        std::string error;
        auto d = assetfiles::readFlatDict(
            assetfiles::path("ipadhd", std::string("particle/") + name + ".plist"), &error);
        ASSERT_TRUE(d) << error;
        ASSERT_TRUE(d->count("textureFileName")) << name;
        EXPECT_TRUE(assetfiles::exists(assetfiles::path("ipadhd", "particle/" + d->at("textureFileName"))))
            << name;
        double pool = number(*d, "maxParticles"), life = number(*d, "particleLifespan");
        double duration = number(*d, "duration");
        ASSERT_GT(pool, 0) << name;
        ASSERT_GT(life, 0) << name;
        // The emitter makes pool / lifespan particles a second: a burst must make a few at least.
        if (duration > 0) {
            EXPECT_GE(pool / life * duration, 3.0) << name << " emits almost nothing";
        }
        EXPECT_GT(number(*d, "startColorAlpha"), 0.0) << name << " starts invisible";
        EXPECT_GT(number(*d, "startParticleSize"), 0.0) << name;
    }
    for (const char* picture : kRegisteredPictures)
        EXPECT_TRUE(assetfiles::exists(assetfiles::path("ipadhd", std::string("particle/") + picture)))
            << picture;
}
