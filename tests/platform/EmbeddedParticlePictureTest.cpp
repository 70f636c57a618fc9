// Particle files that carry their picture inside (base64 of a gzip'd or plain PNG, as particle
// editors save them) draw it exactly like the same picture read from its own file; a broken one is
// one log line naming the file, and the effect still runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LogCapture.h"
#include "OffscreenStage.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"

namespace {

const engine::Size kPicture{540, 960};
const engine::Vec2 kCentre{540, 960};
// One particle 48 units wide (24 pixels) centred on pixel (270, 480); the compared area adds a rim.
const int kLeft = 254, kTop = 464, kSide = 32;
// The fixtures emit 2 particles over a life of 1 s: one every 0.5 s. This much time emits the first.
const float kFirstParticle = 0.51f;

class EmbeddedParticlePicture : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        stage = std::make_unique<OffscreenStage>(GetParam(), kPicture);
        ASSERT_TRUE(stage->ready());
        engine::ParticleSystem::forgetDefinitions();
    }
    void TearDown() override {
        engine::ParticleSystem::forgetDefinitions();
        stage.reset();
    }

    // Draws one particle of the file's effect.
    engine::Screenshot drawOne(const std::string& plistName) {
        auto scene = engine::Scene::create();
        auto system = engine::ParticleSystem::create(plistName);
        system->setPosition(kCentre);
        scene->addChild(system);
        system->advance(kFirstParticle);
        EXPECT_EQ(system->particleCount(), 1u) << plistName;
        return stage->draw(scene);
    }

    std::unique_ptr<OffscreenStage> stage;
};

bool samePixels(const engine::Screenshot& a, const engine::Screenshot& b) {
    for (int y = kTop; y < kTop + kSide; ++y) {
        for (int x = kLeft; x < kLeft + kSide; ++x) {
            const engine::Color4B p = a.pixel(x, y), q = b.pixel(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a) return false;
        }
    }
    return true;
}

TEST_P(EmbeddedParticlePicture, DrawsLikeThePictureFile) {
    LogCapture logs;
    const engine::Screenshot want = drawOne("particle_file.plist");
    ASSERT_NE(want.pixel(kLeft + kSide / 2, kTop + kSide / 2).b, 0) << "the reference drew nothing";
    // gzip'd PNG in a <string> (the file also has a <date>), plain PNG in a <data> element; the
    // texture file both name is not shipped, and is never looked for.
    for (const char* name : {"particle_gzip.plist", "particle_data.plist"}) {
        EXPECT_TRUE(samePixels(want, drawOne(name))) << name;
        EXPECT_TRUE(samePixels(want, drawOne(name))) << name << ", made a second time";
    }
    EXPECT_EQ(logs.lines.size(), 0u) << logs.lines.front();
}

TEST_P(EmbeddedParticlePicture, BrokenPictureIsOneLogLineAndTheEffectRuns) {
    struct Case {
        const char* file;
        const char* says;
    };
    const Case cases[] = {
        {"particle_bad_text.plist", "not base64"},
        {"particle_bad_gif.plist", "not a PNG picture"},
        {"particle_bad_cut_gzip.plist", "cut short"},
        {"particle_bad_cut_png.plist", "does not load"},
        {"particle_bad_bomb.plist", "inflates to more than"},
        {"particle_bad_fallback.plist", "drawn with 'picture.png' instead"},
    };
    for (const Case& c : cases) {
        LogCapture logs;
        for (int made = 0; made < 2; ++made) {
            auto system = engine::ParticleSystem::create(c.file);
            system->advance(kFirstParticle);
            EXPECT_EQ(system->particleCount(), 1u) << c.file;
        }
        ASSERT_EQ(logs.lines.size(), 1u) << c.file;
        EXPECT_NE(logs.lines[0].find(c.file), std::string::npos) << logs.lines[0];
        EXPECT_NE(logs.lines[0].find(c.says), std::string::npos) << logs.lines[0];
    }
    // The fallback draws the picture the file names.
    EXPECT_TRUE(samePixels(drawOne("particle_file.plist"), drawOne("particle_bad_fallback.plist")));
}

INSTANTIATE_TEST_SUITE_P(Renderers, EmbeddedParticlePicture, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Software" : "Best";
                         });

}  // namespace
