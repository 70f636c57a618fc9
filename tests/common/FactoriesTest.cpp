/*
 * Checks that the sprite and button factories pick the right picture, scale and blend mode,
 * without loading any image. The fixture fills the shared frame cache with one made-up frame per
 * required name, and the tests compare the frame pointer held by each product with the one in the
 * cache. A name missing from the required list therefore shows up as a null frame. The remaining
 * tests cover the highlight laid over a sprite and the shadow and outline of labels, the latter
 * without the fixture because labels need no frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Common/FindUtils.h"
#include "Common/FrameNames.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "select/MenuButton.h"

namespace {

// Every frame the game can ask for, registered by hand with a size of its own, so that a factory
// showing the wrong frame shows the wrong size.
class FactoriesTest : public ::testing::Test {
  protected:
    // The frames must be in the cache before a factory runs, since the factories find their
    // pictures there by name.
    void SetUp() override {
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
        // Each texture is one pixel larger than the one before and never square: 10 x 11, then 11
        // x 12 and so on. Mixed-up frames or swapped sides therefore change the size.
        int side = 10;
        for (const std::string& name : FrameNames::allRequired()) {
            engine::Ref<engine::Texture> texture(new engine::Texture(side, side + 1));
            cache.addFrame(name, engine::SpriteFrame::createWhole(texture));
            ++side;
        }
    }
    // The cache is shared by the whole test program, so the made-up frames are removed before
    // another test can meet them.
    void TearDown() override { engine::SpriteFrameCache::shared().clear(); }

    // Returns a bare pointer meant only for comparing. The cache keeps the frame alive until
    // TearDown clears it.
    static engine::SpriteFrame* frameOf(const std::string& name) {
        return engine::SpriteFrameCache::shared().frame(name).get();
    }
};

// Factories that need arguments are wrapped in lambdas, the others are named directly. The grid
// rows show the alternation: an odd number gives grid_2.png, an even one grid_1.png.
TEST_F(FactoriesTest, SpritesShowTheirFrameAtTheirScaleAndBlend) {
    using Make = std::function<engine::Ref<engine::Sprite>()>;
    // One expected product: the factory to call, the frame it must show, the scale used on both
    // axes and the blend mode. The text in what only labels failures.
    struct Case {
        const char* what;
        Make make;
        std::string frame;
        float scale;
        engine::BlendMode blend;
    };
    const engine::BlendMode normal = engine::BlendMode::Normal;
    const Case cases[] = {
        {"gem", [] { return FindUtils::getGem(3); }, "3.png", 1, normal},
        {"special", [] { return FindUtils::getGem(3004); }, "3004.png", 1, normal},
        {"cover", [] { return FindUtils::getGem(2003, 2); }, "2003_2.png", 1, normal},
        {"dark star", [] { return FindUtils::getStar(2, true); }, "star2_dark.png", 1, normal},
        {"star", [] { return FindUtils::getStar(2, false); }, "star2.png", 1, normal},
        {"odd grid", [] { return FindUtils::getGrid(3); }, "grid_2.png", 1, normal},
        {"even grid", [] { return FindUtils::getGrid(4); }, "grid_1.png", 1, normal},
        {"arrow", FindUtils::getArrowDown, "down_arrow.png", 1, normal},
        {"win", FindUtils::getLabelWin, "label_win.png", 1, normal},
        {"bonus", FindUtils::getLabelBonus, "label_bonus.png", 1, normal},
        {"column beam", FindUtils::getMotionCol, "effect_col.png", 1, engine::BlendMode::Additive},
        {"row beam", FindUtils::getMotionRow, "effect_row.png", 1, engine::BlendMode::Additive},
        {"moves backing", FindUtils::getBgMove, "bg_move.png", 2, normal},
        {"goal backing", FindUtils::getBgCollect, "bg_goal.png", 2, normal},
        {"tick", FindUtils::getCorrect, "correct.png", 1, normal},
        {"aura", FindUtils::getAura, "aura.png", 1, normal},
        {"item burst", FindUtils::getBurstItem, "burst_goods.png", 2, engine::BlendMode::AddAlpha},
        {"large panel", FindUtils::getDialogGame, "panel_large_game.png", 2, normal},
        {"banner panel", FindUtils::getDialogBanner, "panel_banner.png", 2, normal},
        {"options panel", FindUtils::getContentOptions, "content_options.png", 2, normal},
        {"small panel", FindUtils::getDialogSmall, "panel_small.png", 2, normal},
        {"heart", FindUtils::getBrokenHeart, "heart.png", 2, normal},
    };
    for (const Case& c : cases) {
        engine::Ref<engine::Sprite> sprite = c.make();
        ASSERT_TRUE(sprite) << c.what;
        // Without this check a frame missing from the cache could compare null with null below and
        // pass.
        ASSERT_NE(frameOf(c.frame), nullptr) << c.frame << " is not on the required-frame list";
        EXPECT_EQ(sprite->spriteFrame(), frameOf(c.frame)) << c.what;
        EXPECT_FLOAT_EQ(sprite->scaleX(), c.scale) << c.what;
        EXPECT_FLOAT_EQ(sprite->scaleY(), c.scale) << c.what;
        EXPECT_EQ(sprite->blendMode(), c.blend) << c.what;
    }
}

// One scale serves both axes, so only the width reaches 300. A frame 20 wide and 21 high would be
// scaled by 15 and stand 315 high.
TEST_F(FactoriesTest, BurstIsScaledToTheAskedWidth) {
    engine::Ref<engine::Sprite> burst = FindUtils::getBurst(8, {300, 300});
    ASSERT_NE(frameOf("burst_8.png"), nullptr);
    ASSERT_EQ(burst->spriteFrame(), frameOf("burst_8.png"));
    EXPECT_FLOAT_EQ(burst->contentSize().width * burst->scaleX(), 300);
    EXPECT_FLOAT_EQ(burst->scaleX(), burst->scaleY());
}

// The pressed state shows the same frame as the normal one, and only the options and level buttons
// have a disabled picture. Each button must be as large as its normal picture.
TEST_F(FactoriesTest, ButtonsCarryTheirPictures) {
    using Make = std::function<engine::Ref<MenuButton>()>;
    struct Case {
        Make make;
        std::string normal;
        std::string disabled;  // empty: no disabled picture
    };
    const Case cases[] = {
        {FindUtils::getBtnSoundOn, "btn_sound_on.png", ""},
        {FindUtils::getBtnSoundOff, "btn_sound_off.png", ""},
        {FindUtils::getBtnMusicOn, "btn_music_on.png", ""},
        {FindUtils::getBtnMusicOff, "btn_music_off.png", ""},
        {FindUtils::getBtnPlay, "btn_play.png", ""},
        {FindUtils::getBtnPlayLarge, "btn_start.png", ""},
        {FindUtils::getBtnNext, "btn_continue.png", ""},
        {FindUtils::getBtnMoreGame, "btn_more.png", ""},
        {FindUtils::getBtnVote, "btn_like.png", ""},
        {FindUtils::getBtnQuitGame, "btn_quit_game.png", ""},
        {FindUtils::getBtnWatch, "btn_watch.png", ""},
        {FindUtils::getBtnQuit, "btn_quit.png", ""},
        {FindUtils::getBtnResume, "btn_resume.png", ""},
        {FindUtils::getBtnClose, "btn_close.png", ""},
        {FindUtils::getBtnRetry, "btn_retry.png", ""},
        {FindUtils::getBtnOptions, "btn_options.png", "btn_options_disable.png"},
        {FindUtils::getLevelBtn, "level_normal.png", "level_disabled.png"},
    };
    for (const Case& c : cases) {
        engine::Ref<MenuButton> button = c.make();
        // The button hands out its pictures as general nodes. The cast gives null both for an
        // absent picture and for one that is not a sprite, so it is checked before the frame is
        // read.
        auto* normal = dynamic_cast<engine::Sprite*>(button->getNormalImage());
        ASSERT_NE(normal, nullptr) << c.normal;
        ASSERT_NE(frameOf(c.normal), nullptr) << c.normal << " is not on the required-frame list";
        EXPECT_EQ(normal->spriteFrame(), frameOf(c.normal)) << c.normal;
        EXPECT_EQ(button->contentSize(), normal->contentSize()) << c.normal;
        auto* pressed = dynamic_cast<engine::Sprite*>(button->getSelectedImage());
        ASSERT_NE(pressed, nullptr) << c.normal;
        EXPECT_EQ(pressed->spriteFrame(), frameOf(c.normal)) << c.normal;
        auto* disabled = dynamic_cast<engine::Sprite*>(button->getDisabledImage());
        // An empty name in the table asks for the opposite check: there must be no disabled sprite
        // at all.
        if (c.disabled.empty()) {
            EXPECT_EQ(disabled, nullptr) << c.normal;
        } else {
            ASSERT_NE(disabled, nullptr) << c.normal;
            ASSERT_NE(frameOf(c.disabled), nullptr) << c.disabled << " is not on the required-frame list";
            EXPECT_EQ(disabled->spriteFrame(), frameOf(c.disabled)) << c.normal;
        }
    }
}

// The highlight is a child of the sprite it lights up, found by tag 1, so it already inherits the
// sprite's scale and rotation.
TEST_F(FactoriesTest, HighlightAddsOneAdditiveCopyAndReusesIt) {
    engine::Ref<engine::Sprite> cover = FindUtils::getGem(2002, 1);
    // With scale 1 and no rotation, a copy that applied the sprite's transform a second time would
    // go unnoticed. Half size and 30 degrees make it visible.
    cover->setScale(0.5f);
    cover->setRotation(30);
    FindUtils::showHighlightForSprite(cover.get(), 0.05f, 0, 1);
    auto* flash = cover->childByTag<engine::Sprite>(1);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->spriteFrame(), cover->spriteFrame());
    EXPECT_EQ(flash->blendMode(), engine::BlendMode::AddAlpha);
    EXPECT_EQ(flash->localZOrder(), 1);
    // No frame has been stepped yet, so this is the starting state: fully transparent, with its
    // one action waiting to run.
    EXPECT_EQ(flash->opacity(), 0);
    EXPECT_EQ(flash->runningActionCount(), 1u);
    // The copy lies exactly over the sprite: the same corners in world space.
    EXPECT_EQ(flash->convertToWorldSpace({0, 0}), cover->convertToWorldSpace({0, 0}));
    // A second point is needed because the origin alone would also agree for a copy turned or
    // scaled about that corner.
    EXPECT_EQ(flash->convertToWorldSpace({10, 11}), cover->convertToWorldSpace({10, 11}));

    // Repeated highlights must not pile up: the second call leaves one child with one running
    // action, not two of either.
    FindUtils::showHighlightForSprite(cover.get(), 0.05f, 0, 1);
    EXPECT_EQ(cover->childCount(), 1u);
    EXPECT_EQ(flash->runningActionCount(), 1u);
}

// In the TrueType rows the outline is a twentieth of the font size: 30 gives 1.5. The shadow
// offset fits the same value cut to a whole number and held at 2, so 30 gives 1, 100 gives 2 and
// 12 gives 0. In the system font rows the outline is an eighth of the size, 12 giving 1.5, and the
// offset equals it up to the same limit of 2.
TEST(LabelStroke, ShadowAndOutlineFollowTheFontSize) {
    struct Case {
        bool trueType;
        float size;
        float offset;
        float outline;
    };
    for (const Case& c :
         {Case{true, 40, 2, 2}, Case{true, 30, 1, 1.5f}, Case{true, 100, 2, 5}, Case{true, 12, 0, 0.6f},
          Case{false, 8, 1, 1}, Case{false, 40, 2, 5}, Case{false, 12, 1.5f, 1.5f}}) {
        engine::Ref<engine::Label> label = c.trueType
                                               ? engine::Label::createWithTTF("7", "font/GROBOLD.ttf", c.size)
                                               : engine::Label::createWithSystemFont("7", "Arial", c.size);
        FindUtils::addStrokeForLabel(label.get());
        EXPECT_TRUE(label->hasShadow()) << c.size;
        // One number sets both axes; the vertical part is its negative.
        EXPECT_EQ(label->shadowOffset(), (engine::Vec2{c.offset, -c.offset})) << c.size;
        EXPECT_FLOAT_EQ(label->style().outlineWidth, c.outline) << c.size;
        EXPECT_EQ(label->style().outlineColor, engine::Color4B::black()) << c.size;
    }
    engine::Ref<engine::Label> label = engine::Label::createWithTTF("7", "font/GROBOLD.ttf", 40);
    // Explicit values replace the ones derived from the size, which would be 2 and 2 at size 40.
    FindUtils::addStrokeForLabel(label.get(), 3, 4);
    EXPECT_EQ(label->shadowOffset(), (engine::Vec2{3, -3}));
    EXPECT_FLOAT_EQ(label->style().outlineWidth, 4);
}

}  // namespace
