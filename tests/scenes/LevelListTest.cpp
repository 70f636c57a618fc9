/*
 * Checks the level list: the page it opens on, the look of completed, ready and locked levels, and
 * the ways to turn pages by drags, keys, the wheel and the dots. Touches go through the director's
 * event dispatcher, and a step of 0.6 s lets a slide end before the page is checked. Several tests
 * also compare the position of the pages and the lit dot, which must agree with the page number.
 * The tests build on the fixture's profile, in which level 14 is ready and the list opens on page
 * 2; the fully completed game is checked in a child process.
 */
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "ScenesFixture.h"
#include "engine/Menu.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "level/LevelData.h"
#include "select/LevelItem.h"
#include "select/LevelListPanel.h"
#include "select/MenuButton.h"
#include "shell/GameIndex.h"
#include "ui/LevelTargetDialog.h"

namespace {

using scenestest::ScenesTest;
using LevelListTest = ScenesTest;

// A point between the rows of buttons, where a drag belongs to the list.
const engine::Vec2 kBetweenRows{540.0f, 1330.0f};

// Takes a running action as the pulse, so an item that runs an action of another kind counts as
// pulsing too.
bool pulses(const LevelItem* item) {
    return item->runningActionCount() > 0;
}

// The dots are tagged with their page number, counted from 1. A dot is lit when its frame is the
// very object that the cache holds for the green dot, so pointers are compared and not pictures.
bool dotIsLit(const LevelListPanel* list, int k) {
    auto* dot = list->childByTag(LevelListPanel::kTagDots)->childByTag<engine::Sprite>(k);
    return dot->spriteFrame() == engine::SpriteFrameCache::shared().frame(FrameNames::kDotGreen).get();
}

TEST_F(LevelListTest, OpensOnThePageOfTheReadyLevelWhateverLevelItIsAskedFor) {
    // Asks for level 5, which is on page 1, while the ready level 14 is on page 2.
    run(LevelListPanel::scene(5, false));
    auto* list = mainLayer<LevelListPanel>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(engine::Director::shared().runningScene()->childCount(), 1u);

    // At twelve levels to a page, 70 levels make five full pages and a sixth with ten.
    EXPECT_EQ(list->getPageCount(), 6);
    EXPECT_EQ(list->getCurrentPage(), 2);
    // The pages lie side by side in one node, each W wide, so showing page 2 puts that node one
    // screen width to the left of its place for page 1.
    EXPECT_FLOAT_EQ(list->getPages()->positionX(), W / 2 - W);
    EXPECT_TRUE(dotIsLit(list, 2));
    EXPECT_FALSE(dotIsLit(list, 1));

    // Level 14 is ready: number, no stars, pulsing; its neighbours are completed or locked.
    LevelItem* ready = list->getItem(14);
    EXPECT_TRUE(pulses(ready));
    EXPECT_TRUE(ready->childByTag(LevelItem::kTagNumber)->isVisible());
    EXPECT_FALSE(list->getItem(13)->getButton() == nullptr);
    EXPECT_FALSE(pulses(list->getItem(13)));
    // A locked level keeps its button, but disabled, and hides its number.
    EXPECT_FALSE(list->getItem(15)->getButton()->isEnabled());
    EXPECT_FALSE(list->getItem(15)->childByTag(LevelItem::kTagNumber)->isVisible());

    // The last page holds 61..70; level 70 alone in the fourth row, first column.
    const LevelItem* last = list->getItem(70);
    ASSERT_NE(last, nullptr);
    const float gapX = (W - 630.0f) / 6.0f;
    const float gapY = (H - 884.0f) / 7.0f;
    // Level 70 is the tenth on its page. At three to a row its index 9 gives row 9 / 3 = 3 and
    // column 9 % 3 = 0, counted from 0. The 5 * W is the offset of the sixth page within the node
    // that holds them all.
    EXPECT_FLOAT_EQ(last->positionX(), 2 * gapX + 105.0f + 5 * W);
    // Heights are measured down from the top edge H, and the last term goes three rows down from
    // the first.
    EXPECT_FLOAT_EQ(last->positionY(), H - 2 * gapY - 110.0f - 3 * (gapY + 221.0f));
}

TEST_F(LevelListTest, CompletedLevelsShowTheirStars) {
    run(LevelListPanel::scene(1, false));
    auto* list = mainLayer<LevelListPanel>();
    const LevelItem* twoStars = list->getItem(kTwoStarLevel);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // Each of the three places has a bright and a dark star. A completed level shows exactly
        // one of the two in each place, and a ready level shows neither.
        EXPECT_EQ(twoStars->childByTag(LevelItem::kTagStarBase + k)->isVisible(), k <= 2);
        EXPECT_EQ(twoStars->childByTag(LevelItem::kTagDarkStarBase + k)->isVisible(), k > 2);
        EXPECT_FALSE(list->getItem(14)->childByTag(LevelItem::kTagStarBase + k)->isVisible());
        EXPECT_FALSE(list->getItem(14)->childByTag(LevelItem::kTagDarkStarBase + k)->isVisible());
    }
}

TEST_F(LevelListTest, DragsTurnAtMostOnePageAndNeverPastTheEnds) {
    run(LevelListPanel::scene(1, false));
    auto* list = mainLayer<LevelListPanel>();
    struct Case {
        const char* what;
        // The whole sideways travel of the finger; negative is to the left, which leads to later
        // pages.
        float dx;
        int pageAfter;
        bool moved;  // the pages followed the finger at all
    };
    // The list starts on page 2; each case starts where the one before left it.
    const Case cases[] = {
        {"shorter than W/20 moves nothing", W / 20 - 2, 2, false},
        {"W/20 or more but under W/5 slides back", W / 10, 2, true},
        {"W/5 or more to the left turns one page on", -W / 5 - 4, 3, true},
        {"three screens to the right turns one page back", 3 * W, 2, true},
        {"to the right again", W / 2, 1, true},
        {"to the right past the first page slides back", W / 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float before = list->getPages()->positionX();
        engine::EventDispatcher& events = engine::Director::shared().eventDispatcher();
        events.touchBegan(2, kBetweenRows);
        for (int i = 1; i <= 8; ++i) events.touchMoved(2, {kBetweenRows.x + c.dx * i / 8, kBetweenRows.y});
        // Must be checked before the touch ends. With W/10 the pages follow the finger and then
        // slide back to page 2, so afterwards their position would no longer show that they had
        // moved.
        EXPECT_EQ(list->getPages()->positionX() != before, c.moved);
        events.touchEnded(2, {kBetweenRows.x + c.dx, kBetweenRows.y});
        step(0.6f);
        EXPECT_EQ(list->getCurrentPage(), c.pageAfter);
        EXPECT_NEAR(list->getPages()->positionX(), list->getPageX(c.pageAfter), 0.5f);
        EXPECT_TRUE(dotIsLit(list, c.pageAfter));
    }

    // Past the last page.
    for (int i = 0; i < 8; ++i) {
        // The cases above end on page 1, so five of these eight drags reach page 6 and the other
        // three push against the end.
        drag(kBetweenRows, -W / 2);
        step(0.6f);
    }
    EXPECT_EQ(list->getCurrentPage(), 6);
    EXPECT_NEAR(list->getPages()->positionX(), list->getPageX(6), 0.5f);
}

// The desktop's ways to turn pages: keys, the wheel and a click on a dot; none while a dialog is open.
TEST_F(LevelListTest, KeysWheelAndDotsTurnPagesButNotUnderADialog) {
    using Key = engine::PlatformEvent::Key;
    LevelListPanel* list = openList();
    ASSERT_EQ(LevelListPanel::running(), list);
    struct Case {
        const char* what;
        // Carries out the turn. The loop ignores its result and judges by the page, its position
        // and the lit dot.
        std::function<bool()> act;
        int pageAfter;
    };
    engine::Node* dots = list->childByTag(LevelListPanel::kTagDots);
    // The order matters, because each case starts on the page where the one before ended; the
    // first starts on page 2.
    const Case cases[] = {
        {"right arrow", [&] { return list->onPageKey(Key::Right); }, 3},
        {"page down", [&] { return list->onPageKey(Key::PageDown); }, 4},
        {"left arrow", [&] { return list->onPageKey(Key::Left); }, 3},
        {"end", [&] { return list->onPageKey(Key::End); }, 6},
        {"page down past the last page", [&] { return list->onPageKey(Key::PageDown); }, 6},
        {"home", [&] { return list->onPageKey(Key::Home); }, 1},
        {"wheel down a step",
         [&] {
             return list->onWheel({0, -1});
         },
         2},
        {"half a touchpad step does nothing yet",
         [&] {
             // Parts of a wheel step add up: the first -0.5 leaves page 2 in place, and the second
             // completes a step of -1 and turns to page 3.
             return list->onWheel({0, -0.5f});
         },
         2},
        {"the other half turns",
         [&] {
             return list->onWheel({0, -0.5f});
         },
         3},
        {"wheel up",
         [&] {
             return list->onWheel({0, 1});
         },
         2},
        {"a click on the fifth dot",
         [&] {
             tap(centreOf(dots->childByTag(5)));
             return true;
         },
         5},
        {"a click just beside the first dot",
         [&] {
             // Misses the dot's centre by 30 across and 20 in height and must still count as a
             // click on it.
             tap(centreOf(dots->childByTag(1)) + engine::Vec2{30, 20});
             return true;
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        step(0.6f);
        EXPECT_EQ(list->getCurrentPage(), c.pageAfter);
        EXPECT_NEAR(list->getPages()->positionX(), list->getPageX(c.pageAfter), 0.5f);
        EXPECT_TRUE(dotIsLit(list, c.pageAfter));
    }
    // A tap between the dots and the buttons stays a plain tap.
    tap({W / 2, 300});
    step(0.6f);
    EXPECT_EQ(list->getCurrentPage(), 1);

    list->onOptions(nullptr);
    step(0.5f);
    EXPECT_FALSE(list->onPageKey(Key::Right));
    // Three whole steps at once, so the page stays because of the dialog and not because the
    // movement was too small.
    EXPECT_FALSE(list->onWheel({0, -3}));
    step(0.6f);
    EXPECT_EQ(list->getCurrentPage(), 1);
}

TEST_F(LevelListTest, ADragOnAnOpenButtonBelongsToTheButtonButOnALockedOneTurnsThePage) {
    run(LevelListPanel::scene(1, false));
    auto* list = mainLayer<LevelListPanel>();
    // Level 13 is open and on page 2 (the page shown); level 20 on the same page is locked.
    drag(centreOf(list->getItem(13)->getButton()), -W / 3);
    step(0.6f);
    EXPECT_EQ(list->getCurrentPage(), 2);

    // The same drag as before, and W / 3 is more than the W / 5 that turns a page, so only the
    // state of the button makes the difference.
    drag(centreOf(list->getItem(20)->getButton()), -W / 3);
    step(0.6f);
    EXPECT_EQ(list->getCurrentPage(), 3);
}

TEST_F(LevelListTest, ATapDuringASlideLeavesThePageWhereTheSlideWasGoing) {
    run(LevelListPanel::scene(1, false));
    auto* list = mainLayer<LevelListPanel>();
    drag(kBetweenRows, -W / 3);
    step(1.0f / 60);  // the slide to page 3 has just begun
    engine::EventDispatcher& events = engine::Director::shared().eventDispatcher();
    // The touch lands while the pages are between 2 and 3. It does not move, so it asks for no
    // turn of its own, and the list must still finish the slide to page 3 instead of resting where
    // it was caught.
    events.touchBegan(1, kBetweenRows);
    step(1.0f / 60);
    events.touchEnded(1, kBetweenRows);
    step(0.6f);
    EXPECT_EQ(list->getCurrentPage(), 3);
    EXPECT_NEAR(list->getPages()->positionX(), list->getPageX(3), 0.5f);
    EXPECT_TRUE(dotIsLit(list, 3));
}

TEST_F(LevelListTest, TappingAnOpenLevelOpensItsTargetDialogAndALockedOneDoesNothing) {
    run(LevelListPanel::scene(1, false));
    auto* list = mainLayer<LevelListPanel>();
    tap(centreOf(list->getItem(20)->getButton()));
    step(0.1f);
    EXPECT_EQ(list->childByTag(LevelListPanel::kTagTargetDialog), nullptr);

    tap(centreOf(list->getItem(13)->getButton()));
    step(0.1f);
    auto* dialog = list->childByTag<LevelTargetDialog>(LevelListPanel::kTagTargetDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->localZOrder(), LevelListPanel::kZDialog);
    EXPECT_EQ(dialog->getLevel(), 13);
    // The sounds are not cleared after the first tap, so a single click also shows that the locked
    // level stayed silent.
    EXPECT_EQ(playedCount(scenestest::kClick), 1);
}

TEST_F(LevelListTest, AFirstCompletionRevealsTheNewLevelAndOpensItsDialogByItself) {
    run(LevelListPanel::scene(13, true));
    auto* list = mainLayer<LevelListPanel>();
    LevelItem* item = list->getItem(14);
    // Counts the particle systems among the item's children, so that a burst left hanging there
    // after its end would be noticed.
    const auto particles = [item] {
        int n = 0;
        for (const auto& child : item->children())
            n += dynamic_cast<engine::ParticleSystem*>(child.get()) ? 1 : 0;
        return n;
    };
    // Looks the dialog up anew at each call, because it appears only in the course of the test.
    const auto dialog = [list] {
        return list->childByTag<LevelTargetDialog>(LevelListPanel::kTagTargetDialog);
    };

    // The steps of this test add up to 0.4, 0.55, 1.55, 2.05 and 3.65 s, which puts the checks on
    // either side of the expected changes.
    step(0.4f);
    EXPECT_FALSE(item->getButton()->isEnabled());
    EXPECT_EQ(playedCount("sound/star1.mp3"), 0);

    step(0.15f);  // past 0.5 s: enabled, with the star sound and the burst
    EXPECT_TRUE(item->getButton()->isEnabled());
    EXPECT_TRUE(item->isEffectRunning());
    EXPECT_EQ(playedCount("sound/star1.mp3"), 1);
    EXPECT_EQ(particles(), 1);

    // The button is already enabled at this point, so only the running reveal can hold the tap
    // back. A dialog found at 1.55 s would be the tap's doing, as the list opens its own at 2 s.
    tap(centreOf(item->getButton()));  // ignored while the reveal runs
    step(1.0f);
    EXPECT_EQ(dialog(), nullptr);

    step(0.5f);  // 2 s after the list appeared
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getLevel(), 14);
    EXPECT_FALSE(item->isEffectRunning());

    // Starting at 0.5 s, the burst is over at 3.5 s, and this step leads to 3.65 s.
    step(1.6f);  // the burst lasts 3 s
    EXPECT_EQ(particles(), 0);
}

TEST_F(LevelListTest, OptionsButtonOpensTheOptionsDialogOverTheList) {
    run(LevelListPanel::scene(1, false));
    auto* list = mainLayer<LevelListPanel>();
    auto* options =
        list->childByTag(LevelListPanel::kTagOptionsMenu)->childByTag(LevelListPanel::kTagOptionsButton);
    tap(centreOf(options));
    step(0.1f);
    engine::Node* dialog = list->childByTag(LevelListPanel::kTagOptionsDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->localZOrder(), LevelListPanel::kZDialog);
}

// The shared profile only gains results, so the fully completed game is looked at in a process
// of its own: a child run of this test program.
using LevelListAllDoneTest = ScenesTest;

// What is wrong with the title's play button when every level is completed; empty when nothing is.
std::string checkAllDoneFromTheTitle() {
    // Runs in the child process, whose outcome reaches the parent through stderr and the exit
    // code, so a problem is returned as text and not raised with EXPECT.
    ScenesTest::completeLevels(LevelData::getTotalLevel());
    engine::Director::shared().runWithScene(GameIndex::scene());
    engine::Director::shared().step(0.0f);
    // In both the title's scene and the list's scene the main layer is the child with tag 1.
    auto* title = engine::Director::shared().runningScene()->childByTag<GameIndex>(1);
    if (!title) return "no title";
    engine::MenuItem* play = title->getPlayButton();
    const engine::Vec2 at =
        play->convertToWorldSpace({play->contentSize().width / 2, play->contentSize().height / 2});
    engine::EventDispatcher& events = engine::Director::shared().eventDispatcher();
    events.touchBegan(1, at);
    events.touchEnded(1, at);
    // Forty steps of 1/60 s make about 0.67 s, time enough for the list to replace the title.
    for (int i = 0; i < 40; ++i) engine::Director::shared().step(1.0f / 60.0f);
    auto* list = engine::Director::shared().runningScene()->childByTag<LevelListPanel>(1);
    if (!list) return "the level list did not open";
    // No ready level is left to choose the page by, so the list has to open on its last one.
    if (list->getCurrentPage() != 6)
        return "page " + std::to_string(list->getCurrentPage()) + " instead of 6";
    // The pulse marks the ready level, so with every level completed none may pulse.
    for (int level = 1; level <= LevelData::getTotalLevel(); ++level) {
        if (pulses(list->getItem(level))) return "level " + std::to_string(level) + " pulses";
    }
    return "";
}

TEST_F(LevelListAllDoneTest, WithEveryLevelCompletedPlayOpensTheLastPageWithoutAPulse) {
    // In this style the child starts the test program anew and runs only this test, so the levels
    // completed there do not change the profile object that the other tests in this process share.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Passes only if the child ends with code 0 and its stderr matches the given text. When the
    // check finds a problem, the code is 1 and the printed line names it.
    EXPECT_EXIT(
        {
            const std::string problem = checkAllDoneFromTheTitle();
            std::fprintf(stderr, "ALL DONE CHECK: %s\n", problem.empty() ? "passed" : problem.c_str());
            std::exit(problem.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "ALL DONE CHECK: passed");
}

}  // namespace
