#include <gtest/gtest.h>

#include <memory>

#include "OffscreenStage.h"
#include "SdlRenderer.h"
#include "engine/CallFunc.h"
#include "engine/ClippingNode.h"
#include "engine/DelayTime.h"
#include "engine/FadeTo.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MoveBy.h"
#include "engine/ParticleSystem.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {

const engine::Size kPicture{270, 480};  // a quarter of the design size
const engine::Color4B kClear{20, 30, 40, 255};

// Draws frames over the last one, only where they changed, and checks each against the same frame
// drawn whole: byte for byte the same picture.
class PartialRedraw : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        stage = std::make_unique<OffscreenStage>(GetParam(), kPicture);
        ASSERT_TRUE(stage->ready());
        renderer = dynamic_cast<engine::SdlRenderer*>(stage->platform().renderer());
        ASSERT_NE(renderer, nullptr);
        renderer->setRedrawsChangesOnly(true);
    }
    void TearDown() override { stage.reset(); }

    engine::Screenshot drawFrame() {
        engine::Platform& platform = stage->platform();
        platform.beginFrame(kClear);
        engine::Director::shared().draw(*renderer);
        platform.endFrame();
        return platform.capture();
    }

    // Steps `frames` frames of `dt`; after each, the frame drawn over the last one must equal the
    // same frame drawn whole. Returns the number of frames drawn only in part.
    int runAndCompare(int frames, float dt) {
        engine::Director& director = engine::Director::shared();
        int partial = 0;
        for (int i = 0; i < frames; ++i) {
            director.step(dt);
            const engine::Screenshot over = drawFrame();
            const std::vector<SDL_Rect> areas = renderer->lastRedrawn();
            const bool whole =
                areas.size() == 1 && areas[0].w == int(kPicture.width) && areas[0].h == int(kPicture.height);
            if (!areas.empty() && !whole) ++partial;
            renderer->redrawAll();
            const engine::Screenshot full = drawFrame();
            EXPECT_EQ(over.rgba(), full.rgba()) << "frame " << i;
            if (over.rgba() != full.rgba()) break;
        }
        return partial;
    }

    std::unique_ptr<OffscreenStage> stage;
    engine::SdlRenderer* renderer = nullptr;
};

engine::Ref<engine::Sprite> sprite(const char* file, float x, float y) {
    auto s = engine::Sprite::createWithFile(file);
    s->setPosition(x, y);
    return s;
}

TEST_P(PartialRedraw, FramesDrawnOverTheLastAreTheFramesDrawnWhole) {
    auto scene = engine::Scene::create();
    auto backdrop = engine::LayerColor::create(engine::Color4B{90, 60, 30, 255});
    scene->addChild(backdrop);
    // A pulse like the play button's, on a picture over the backdrop.
    auto pulsing = sprite("quadrants.png", 300, 400);
    pulsing->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.8f), engine::ScaleTo::create(0.1f, 1.0f),
                                 engine::DelayTime::create(0.3f))));
    scene->addChild(pulsing);
    // Turning, moving, fading pictures; one overlaps the pulse.
    auto turning = sprite("picture.png", 700, 1200);
    turning->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
    scene->addChild(turning);
    auto moving = sprite("quadrants.png", 200, 420);
    moving->runAction(engine::MoveBy::create(1.5f, {800, 300}));
    moving->runAction(engine::FadeTo::create(1.5f, 60));
    scene->addChild(moving, 1);
    // Particles, a text that changes, a clipped child, a half-transparent layer over all of it.
    auto particles = engine::ParticleSystem::create("particle_file.plist");
    particles->setPosition(540, 1500);
    scene->addChild(particles);
    auto label = engine::Label::createWithSystemFont("1", "Sans", 60.0f);
    label->setPosition(540, 200);
    scene->addChild(label);
    auto clip = engine::ClippingNode::create(engine::LayerColor::create(engine::Color4B::white(), 200, 200));
    clip->setPosition(800, 600);
    auto clipped = sprite("quadrants.png", 190, 190);
    clipped->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
    clip->addChild(clipped);
    scene->addChild(clip);
    auto veil = engine::LayerColor::create(engine::Color4B{0, 0, 0, 100}, 600, 500);
    veil->setPosition(100, 300);
    scene->addChild(veil, 2);
    // Things come and go: a picture appears, the text changes, the veil's colour changes, one leaves.
    engine::Weak<engine::Scene> weakScene(scene.get());
    engine::Weak<engine::Label> weakLabel(label.get());
    engine::Weak<engine::Sprite> weakMoving(moving.get());
    engine::Weak<engine::LayerColor> weakVeil(veil.get());
    scene->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.3f), engine::CallFunc::create([weakScene] {
                                     if (auto* s = weakScene.get())
                                         s->addChild(sprite("picture.png", 500, 900), 3);
                                 }),
                                 engine::DelayTime::create(0.3f), engine::CallFunc::create([weakLabel] {
                                     if (auto* l = weakLabel.get()) l->setString("22");
                                 }),
                                 engine::DelayTime::create(0.3f), engine::CallFunc::create([weakVeil] {
                                     if (auto* v = weakVeil.get()) v->setColor(engine::Color3B{0, 0, 90});
                                 }),
                                 engine::DelayTime::create(0.3f), engine::CallFunc::create([weakMoving] {
                                     if (auto* m = weakMoving.get()) m->removeFromParent();
                                 })));
    engine::Director::shared().runWithScene(scene);
    const int partial = runAndCompare(100, 1.0f / 60.0f);
    EXPECT_GT(partial, 50);  // most frames changed only in part
}

TEST_P(PartialRedraw, UnchangedFrameDrawsNothingAndATextureChangeIsSeen) {
    auto scene = engine::Scene::create();
    auto picture = sprite("quadrants.png", 540, 960);
    scene->addChild(picture);
    engine::Director::shared().runWithScene(scene);
    runAndCompare(1, 0.0f);
    engine::Director::shared().step(0.1f);
    drawFrame();
    EXPECT_TRUE(renderer->lastRedrawn().empty());
    // Same corners, other sampling: the picture differs, so it is drawn again.
    picture->texture()->setSmooth(false);
    drawFrame();
    EXPECT_FALSE(renderer->lastRedrawn().empty());
    EXPECT_EQ(runAndCompare(1, 0.0f), 0);
}

INSTANTIATE_TEST_SUITE_P(Renderers, PartialRedraw, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Software" : "Best";
                         });

}  // namespace
