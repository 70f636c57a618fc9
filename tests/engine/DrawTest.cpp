/*
 * Checks what reaches the renderer when the Director draws the scene: which calls are made, in
 * what order, and with which vertices, texture and blend mode. Cases build sprites, labels,
 * clipping nodes, particle effects or streaks, let frames pass where time matters, then draw into
 * a recording renderer and read its calls. Broken or missing input files are covered too: they
 * must leave usable but empty objects and a single log line. File-based cases read their lists
 * through fixture(), and the number of picture loads is read from the shared graphics object.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MotionStreak.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::FakeRenderer;
using enginetest::LogCapture;

namespace {

class DrawTest : public EngineTest {
  protected:
    // Each call uses a fresh renderer, so the result holds the calls of one frame alone. Drawing
    // does not advance time; cases that need time to pass call run() first.
    FakeRenderer drawFrame() {
        FakeRenderer renderer;
        Director::shared().draw(renderer);
        return renderer;
    }
};

TEST_F(DrawTest, AtlasFramesAreReadAndABadFrameIsSkippedWithOneLine) {
    LogCapture logs;
    auto& cache = SpriteFrameCache::shared();
    // The return value counts the frames kept, so the rejected one is not included.
    EXPECT_EQ(cache.addFramesFromFile(fixture("atlas.plist")), 2);
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("outside.png"), std::string::npos);
    EXPECT_NE(logs.lines[0].find("atlas.plist"), std::string::npos);
    EXPECT_FALSE(cache.hasFrame("outside.png"));

    Ref<SpriteFrame> gem = cache.frame("gem.png");
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->rect(), Rect(0, 0, 100, 100));
    EXPECT_EQ(gem->offset(), Vec2(2, -2));
    // The original picture is 4 units larger each way than the stored 100x100 rectangle, a margin
    // of 2 on each side if centred. The offset (2, -2) uses up that margin, placing the rectangle
    // against the right and bottom edges.
    EXPECT_EQ(gem->originalSize(), Size(104, 104));
    EXPECT_EQ(gem->texture()->width(), 256);
    // The original size defaults to the rectangle's.
    EXPECT_EQ(cache.frame("plain.png")->originalSize(), Size(128, 64));
}

TEST_F(DrawTest, BrokenOrMissingFilesGiveOneLineAndNoFrames) {
    for (const char* name : {"atlas_broken.plist", "no_such_atlas.plist"}) {
        // A new capture for each file keeps the count of one line per file separate.
        LogCapture logs;
        EXPECT_EQ(SpriteFrameCache::shared().addFramesFromFile(fixture(name)), 0);
        ASSERT_EQ(logs.lines.size(), 1u) << name;
        EXPECT_NE(logs.lines[0].find(name), std::string::npos) << logs.lines[0];
    }
    // A missing frame gives a valid, empty sprite, logged once per name.
    LogCapture logs;
    Ref<Sprite> a = Sprite::createWithFrameName("nope.png");
    Ref<Sprite> b = Sprite::createWithFrameName("nope.png");
    EXPECT_EQ(a->contentSize(), Size(0, 0));
    EXPECT_EQ(logs.lines.size(), 1u);
    scene->addChild(a);
    EXPECT_TRUE(drawFrame().calls.empty());
}

TEST_F(DrawTest, AtlasWithAMissingTextureKeepsItsFramesSizedButUndrawn) {
    LogCapture logs;
    // Without the texture no frame can be found outside it, so all three stay.
    EXPECT_EQ(SpriteFrameCache::shared().addFramesFromFile(fixture("atlas_no_texture.plist")), 3);
    // Exactly one line also means that the frame cache adds no second complaint about the same
    // picture.
    ASSERT_EQ(logs.lines.size(), 1u);  // the drawing service's line naming the picture
    EXPECT_NE(logs.lines[0].find("missing.png"), std::string::npos);
    Ref<Sprite> sprite = Sprite::createWithFrameName("gem.png");
    // The size comes from the list, so layout still works without the picture.
    EXPECT_EQ(sprite->contentSize(), Size(104, 104));
    scene->addChild(sprite);
    EXPECT_TRUE(drawFrame().calls.empty());
}

TEST_F(DrawTest, SpriteDrawsItsTrimmedRectangleAtTheOffset) {
    SpriteFrameCache::shared().addFramesFromFile(fixture("atlas.plist"));
    Ref<Sprite> sprite = Sprite::createWithFrameName("gem.png");
    EXPECT_EQ(sprite->contentSize(), Size(104, 104));
    sprite->setPosition(500, 500);
    sprite->setOpacity(128);
    sprite->setBlendMode(BlendMode::Additive);
    scene->addChild(sprite);
    FakeRenderer r = drawFrame();
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& v = r.calls[0].vertices;  // bottom-left, bottom-right, top-left, top-right, ...
    EXPECT_EQ(r.calls[0].blend, BlendMode::Additive);
    EXPECT_EQ(r.calls[0].texture, sprite->texture());
    // Centre of the stored rectangle = centre of the picture + offset (2, -2).
    EXPECT_EQ(v[0].position, Vec2(452, 448));
    EXPECT_EQ(v[5].position, Vec2(552, 548));
    EXPECT_FLOAT_EQ(v[0].texCoord.x, 0.0f);
    // Texture y grows downwards, so the bottom edge has the larger value: 100 of the texture's 128
    // rows.
    EXPECT_FLOAT_EQ(v[0].texCoord.y, 100.0f / 128.0f);
    EXPECT_FLOAT_EQ(v[5].texCoord.x, 100.0f / 256.0f);
    EXPECT_FLOAT_EQ(v[5].texCoord.y, 0.0f);
    EXPECT_EQ(v[0].color.a, 128);
}

TEST_F(DrawTest, ChildrenWithNegativeZDrawBeforeTheirParent) {
    Ref<Sprite> parent = Sprite::createWithFile("picture.png");
    Ref<Sprite> below = Sprite::createWithFile("picture.png");
    Ref<Sprite> above = Sprite::createWithFile("picture.png");
    EXPECT_EQ(graphics->loads, 1);  // the texture cache loads a picture once
    // The wide spacing lets the checks below tell from a vertex's x which sprite made a call.
    below->setPosition(1000, 0);
    above->setPosition(2000, 0);
    // Added first but with the higher z, so the expected order can come only from z and not from
    // the order of adding.
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    scene->addChild(parent);
    FakeRenderer r = drawFrame();
    ASSERT_EQ(r.calls.size(), 3u);
    EXPECT_GT(r.calls[0].vertices[0].position.x, 900.0f);
    EXPECT_LT(r.calls[1].vertices[0].position.x, 100.0f);
    EXPECT_GT(r.calls[2].vertices[0].position.x, 1900.0f);
}

TEST_F(DrawTest, ClippingNodeDrawsStencilThenClippedChildren) {
    Ref<ClippingNode> clip = ClippingNode::create(LayerColor::create(Color4B::white(), 100, 100));
    clip->addChild(Sprite::createWithFile("picture.png"));
    scene->addChild(clip);
    // The stencil is not added as a child, yet it has to go on the stage together with its
    // clipping node.
    EXPECT_TRUE(clip->stencil()->isRunning());
    FakeRenderer r = drawFrame();
    // The markers count as calls too, which puts the stencil's quad at index 1 and the child's at
    // index 3.
    EXPECT_EQ(r.kinds(), (std::vector<std::string>{"stencil", "draw", "content", "draw", "end"}));
    EXPECT_EQ(r.calls[1].texture, nullptr);  // the stencil's colour quad
    EXPECT_NE(r.calls[3].texture, nullptr);
}

TEST_F(DrawTest, LabelSizeFollowsTextAndOutlineAndShadowDrawsUnderneath) {
    Ref<Label> label = Label::createWithTTF("Hello", "font/GROBOLD.ttf", 40);
    EXPECT_EQ(label->contentSize(), Size(50, 40));
    label->enableOutline(Color4B::black(), 2);
    // The outline adds its width of 2 on both sides, 4 each way.
    EXPECT_EQ(label->contentSize(), Size(54, 44));
    label->setString("Hi");
    // Two letters at 10 units each plus the 4 of the outline: a new text keeps the outline set
    // before.
    EXPECT_EQ(label->contentSize(), Size(24, 44));
    EXPECT_EQ(graphics->lastStyle.font, "font/GROBOLD.ttf");
    label->enableShadow(Color4B::black(), {2, -2});
    // With the anchor at the bottom-left corner, the first vertex of each call shows its offset
    // directly.
    label->setAnchorPoint({0, 0});
    scene->addChild(label);
    FakeRenderer r = drawFrame();
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0].vertices[0].position, Vec2(2, -2));  // the shadow first, at its offset
    EXPECT_EQ(r.calls[1].vertices[0].position, Vec2(0, 0));
    EXPECT_TRUE(Label::createWithSystemFont("x", "Arial", 20)->style().systemFont);
}

TEST_F(DrawTest, ParticlesFromAPropertyListEmitForTheirDurationAndDie) {
    Ref<ParticleSystem> system = ParticleSystem::create(fixture("spark.plist"));
    EXPECT_FLOAT_EQ(system->emissionRate(), 10.0f);
    EXPECT_EQ(system->blendMode(), BlendMode::AddAlpha);
    ASSERT_NE(system->frame(), nullptr);
    EXPECT_EQ(system->frame()->texture()->width(), 32);
    system->setPosition(100, 100);
    scene->addChild(system);
    run(10, 0.05f);  // 0.5 s of emission
    const size_t alive = system->particleCount();
    // 0.5 s at 10 particles per second makes 5; 4 is accepted because the last one falls right on
    // the end of the emission, where rounding may decide.
    EXPECT_GE(alive, 4u);
    EXPECT_LE(alive, 5u);
    FakeRenderer r = drawFrame();
    ASSERT_EQ(r.calls.size(), 1u);
    // Particles share one draw call, with two triangles of three vertices for each.
    EXPECT_EQ(r.calls[0].vertices.size(), alive * 6);
    EXPECT_EQ(r.calls[0].blend, BlendMode::AddAlpha);
    // Straight up at 100 units/s from the emitter, 20 units wide.
    const auto& v = r.calls[0].vertices;
    // Vertices 0 and 5 are opposite corners, so their average is the particle's centre.
    EXPECT_NEAR((v[0].position.x + v[5].position.x) / 2.0f, 100.0f, 1e-3f);
    EXPECT_NEAR(v[5].position.x - v[0].position.x, 20.0f, 1e-3f);
    EXPECT_GT(v[0].position.y, 100.0f);
    // These 1.2 s bring the total to 1.7 s, past the 0.5 s of emission plus the 1 s a last
    // particle can live.
    run(24, 0.05f);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->particleCount(), 0u);
}

TEST_F(DrawTest, BrokenParticleFileGivesOneLineAndAnEmptyEffect) {
    // Definitions are kept across effects, so without this an earlier reading of the file could
    // swallow the log line expected here.
    ParticleSystem::forgetDefinitions();
    LogCapture logs;
    Ref<ParticleSystem> system = ParticleSystem::create(fixture("spark_broken.plist"));
    // The file is read once and kept: a second effect from it neither reads nor logs again.
    EXPECT_EQ(ParticleSystem::create(fixture("spark_broken.plist"))->particleCount(), 0u);
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_NE(logs.lines[0].find("spark_broken.plist"), std::string::npos);
    scene->addChild(system);
    run(5, 0.1f);
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_TRUE(drawFrame().calls.empty());
}

TEST_F(DrawTest, ARunThatDrawsNothingMakesNoParticlesNorRibbonsButKeepsTheirTiming) {
    Director::shared().setDrawsFrames(false);
    Ref<ParticleSystem> system = ParticleSystem::create(fixture("spark.plist"));
    system->setAutoRemoveOnFinish(true);
    Ref<MotionStreak> streak = MotionStreak::create(0.25f, 5.0f, 40.0f, Color3B::white(), "");
    scene->addChild(system);
    scene->addChild(streak);
    for (int i = 0; i < 9; ++i) {  // the 0.5 s of emission end in the tenth frame
        // Moves of 10 units exceed the minimum segment of 5, so a run that draws would record
        // points here.
        streak->setPosition(static_cast<float>(i) * 10.0f, 0.0f);
        run(1, 0.05f);
    }
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->particleCount(), 0u);
    EXPECT_EQ(streak->pointCount(), 0u);
    run(1, 0.05f);
    EXPECT_FALSE(system->isActive());  // ends on time, as a drawn one does
    // Removed no later than its last particle would have died (a lifespan of 1 s after the end).
    run(18, 0.05f);
    // 0.9 s after the end of emission, a last particle could still be alive, so the effect must
    // stay.
    EXPECT_TRUE(system->parent());
    run(3, 0.05f);
    // 1.05 s after the end it has to be gone; the Ref held here keeps the object valid for the
    // check.
    EXPECT_FALSE(system->parent());
}

TEST_F(DrawTest, MotionStreakRecordsMovesAndFadesThemOut) {
    Ref<MotionStreak> streak = MotionStreak::create(0.25f, 5.0f, 40.0f, Color3B::white(), "");
    streak->setBlendMode(BlendMode::Additive);
    scene->addChild(streak);
    for (int i = 0; i < 5; ++i) {
        streak->setPosition(static_cast<float>(i) * 10.0f, 0.0f);
        run(1, 0.05f);
    }
    // The points lie 10 units apart, and the first is only now nearing the fade time of 0.25 s.
    EXPECT_EQ(streak->pointCount(), 5u);
    streak->setPosition(42.0f, 0.0f);  // less than the minimum segment from the last point
    run(1, 0.05f);
    EXPECT_EQ(streak->pointCount(), 4u);  // the oldest faded, the short move was not recorded
    FakeRenderer r = drawFrame();
    ASSERT_EQ(r.calls.size(), 1u);
    // Four points are joined by three segments, each drawn as a quad of six vertices.
    EXPECT_EQ(r.calls[0].vertices.size(), 3u * 6u);
    EXPECT_EQ(r.calls[0].blend, BlendMode::Additive);
    run(10, 0.05f);  // standing still: everything but the head fades
    EXPECT_EQ(streak->pointCount(), 1u);
}

}  // namespace
