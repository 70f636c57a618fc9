/*
 * Drives the game's dialogs and banners over a fake play field and checks what they show, when
 * they move and whom they tell as they close. A test adds a dialog to the stage, calls onShow,
 * runs the frame loop with step, then taps a button's centre or calls a handler directly. Outcomes
 * are read from the fixture's recorders: counters on the stage, map calls, host calls and played
 * effects. The profile store is opened once per suite, so a result recorded by one test is still
 * there for the next. Since step runs whole frames of 1/60 s, time checkpoints stand a little
 * before or after the moment they test.
 */
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ParticleSystem.h"
#include "level/LevelData.h"
#include "select/MenuButton.h"
#include "ui/GoalPanel.h"
#include "ui/GoalStatePanel.h"
#include "ui/LevelCompleteDialog.h"
#include "ui/LevelFailedDialog.h"
#include "ui/LevelGoalBanner.h"
#include "ui/OutOfMoveBanner.h"

namespace {

using uitest::UiTest;
using DialogsTest = UiTest;

// These names must match what the recording host and the effect listener receive, letter for
// letter. A mistyped one would let the checks for a count of 0 pass without testing anything.
constexpr const char* kShowAd = "JNI_showFullScreenAd";
constexpr const char* kHideBanner = "JNI_hideBanner";
constexpr const char* kShowVideo = "JNI_showRewardedVideo";
constexpr const char* kClick = "sound/click.mp3";
constexpr const char* kStarLight = "sound/star.mp3";

// The menu items of a dialog's menu, in the order they were added.
std::vector<engine::MenuItem*> buttonsOf(const engine::Menu* menu) {
    // The pointers are borrowed from the menu, so the dialog must be kept alive while they are
    // used. Children that are not menu items are skipped, which keeps the indices those of the
    // buttons alone.
    std::vector<engine::MenuItem*> items;
    for (const auto& child : menu->children()) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(child.get())) items.push_back(item);
    }
    return items;
}

// A dialog leaves the screen by being detached from its parent. The test's own reference keeps the
// node valid, so it can still be asked afterwards.
bool isShown(const engine::Node* node) {
    return node->parent() != nullptr;
}

TEST_F(DialogsTest, EveryDialogSwallowsEveryTouchWhileShownAndNoneAfterwards) {
    struct Case {
        const char* what;
        // Returns a counted reference because the dialog is questioned after onHide has taken it
        // off the stage.
        std::function<engine::Ref<DialogBase>()> show;
    };
    const Case cases[] = {
        {"goal banner",
         [this] {
             auto banner = LevelGoalBanner::create();
             stage->addChild(banner, 702);
             banner->onShow(1);
             return engine::Ref<DialogBase>(banner);
         }},
        {"complete",
         [this] {
             auto dialog = LevelCompleteDialog::create();
             stage->addChild(dialog, 702, 20011);
             dialog->onShow(30, 3, 40, {5});
             return engine::Ref<DialogBase>(dialog);
         }},
        {"failed",
         [this] {
             auto dialog = LevelFailedDialog::create();
             stage->addChild(dialog, 702, 20012);
             dialog->onShow(1, {2});
             return engine::Ref<DialogBase>(dialog);
         }},
        {"out of moves",
         [this] {
             auto banner = OutOfMoveBanner::create();
             stage->addChild(banner, 702, 20015);
             banner->onShow();
             return engine::Ref<DialogBase>(banner);
         }},
    };
    // The counter claims each touch it is offered, so a count of 0 means that the dialog above
    // kept the touch to itself. It is registered once and serves all four cases.
    addTouchCounterBeneath();
    for (const Case& c : cases) {
        touchesBeneath = 0;
        engine::Ref<DialogBase> dialog = c.show();
        // By now the pop-in of the dialogs is over, while the banners have only just finished
        // waiting below the screen. They must hold back touches even before their content arrives.
        step(0.5f);
        // Spots away from every button: the corners of the screen.
        for (const engine::Vec2& p : {engine::Vec2(5, 5), engine::Vec2(1075, 5), engine::Vec2(5, 1915)})
            tap(p);
        EXPECT_EQ(touchesBeneath, 0) << c.what;
        EXPECT_TRUE(dialog->hasTouchListener());
        dialog->addTouchEvent();  // a second registration changes nothing
        dialog->onHide();
        EXPECT_FALSE(dialog->hasTouchListener());
        EXPECT_FALSE(isShown(dialog.get())) << c.what;
        dialog->removeTouchEvent();  // nor does a second removal
        step(0.1f);
        // The centre is where the dialog's content used to be. Expecting exactly 1 also shows that
        // the corner taps were not merely delayed and that the doubled addTouchEvent left no
        // listener behind.
        tap({540, 960});
        EXPECT_EQ(touchesBeneath, 1) << c.what << ": the first touch after the dialog reaches the board";
    }
}

TEST_F(DialogsTest, DialogsShareOneBuildAndPopIn) {
    auto dialog = LevelFailedDialog::create();
    stage->addChild(dialog, 702, 20012);
    const auto* dimmer = dialog->getDimmer();
    const auto* content = dialog->getContent();
    // Stops the test here if a part is missing, since the lines below dereference all three.
    ASSERT_TRUE(dimmer && content && dialog->getMenu());
    EXPECT_EQ(dimmer->tag(), DialogBase::kTagDimmer);
    EXPECT_EQ(dimmer->opacity(), 64);
    EXPECT_EQ(dimmer->contentSize(), engine::Size(1080, 1920));
    EXPECT_EQ(content->localZOrder(), 200);
    EXPECT_EQ(dialog->getMenu()->localZOrder(), 700);
    EXPECT_EQ(centreOf(content), engine::Vec2(540, 960));
    // The content is as large as the panel picture at scale 2.
    const engine::Node* panel = content->children().front().get();
    // The panel picture must stay the first child of the content, because it is found by position
    // and not by tag.
    EXPECT_EQ(content->contentSize(), panel->contentSize() * 2.0f);

    // onShow itself sets the scale to 0, before any frame has run. The content then overshoots to
    // 1.3 at 0.1 s and has settled at 1 by 0.4 s.
    dialog->onShow(4, {0});
    EXPECT_FLOAT_EQ(content->scaleX(), 0.0f);
    step(0.1f);
    EXPECT_NEAR(content->scaleX(), 1.3f, 1e-3f);
    step(0.3f);
    EXPECT_NEAR(content->scaleX(), 1.0f, 1e-3f);
}

TEST_F(DialogsTest, GoalBannerSlidesThroughTheScreenAndRemovesItself) {
    auto banner = LevelGoalBanner::create();
    stage->addChild(banner, 702);
    banner->onShow(12);
    const engine::Layer* content = banner->getContent();
    // The content starts 558 units under the lower edge and leaves to 558 above the upper one, at
    // 2478. From the centre that is a way of 1518 units, so a curve ending at 0.999 stops about
    // 1.5 short, which the tolerance of 2 at the end allows.
    const engine::Vec2 below{540, -558}, centre{540, 960}, above{540, 1920 + 558};
    EXPECT_EQ(content->position(), below);
    step(0.48f);
    EXPECT_EQ(content->position(), below) << "waits half a second";
    // Two frames are run here, which takes the clock from 0.483 s to 0.517 s and so past the wait.
    step(0.02f);
    step(1.0f);
    EXPECT_NEAR(content->positionY(), centre.y, 1.0f);
    step(1.4f);
    EXPECT_NEAR(content->positionY(), centre.y, 1.0f) << "rests until 2.9 s";
    step(0.25f);
    EXPECT_TRUE(isShown(banner.get()));
    EXPECT_GT(content->positionY(), centre.y);
    step(0.3f);
    EXPECT_FALSE(isShown(banner.get())) << "gone after 3.4 s";
    // The exponential-in curve ends at 0.999 of the way: a unit or two short of the end point.
    EXPECT_NEAR(content->positionY(), above.y, 2.0f);

    // The goal panel shows the goal of the level passed to onShow.
    const size_t pairs = LevelData::createLevelData(12, true)->getCollectionInfo().size() / 2;
    // The collection info alternates code and count, hence the division by 2 above. Each pair
    // gives three nodes: burst, icon and count. The stage's own goal has a single pair and plays
    // no part here.
    EXPECT_EQ(banner->getGoalPanel()->childCount(), 3 * pairs);
    EXPECT_EQ(banner->getGoalPanel()->tag(), LevelGoalBanner::kTagGoalPanel);
}

TEST_F(DialogsTest, CompleteDialogRecordsTheBestResultAndReportsFirstCompletion) {
    UserData* profile = UserData::sharedUserData();
    const int level = 1;
    // A negative rating means that no result is stored. The profile is shared by the suite, so a
    // test that runs earlier must not complete level 1, or the first completion below would not be
    // one.
    ASSERT_LT(profile->getRatingForLevel(level), 0) << "fresh profile";

    auto first = LevelCompleteDialog::create();
    stage->addChild(first, 702, 20011);
    // The arguments are level, stars, score and the count reached for each goal. The result is
    // written to the profile during this call, with no frame needed.
    first->onShow(level, 2, 25, {10});
    EXPECT_TRUE(first->isFirstCompletion());
    EXPECT_EQ(profile->getRatingForLevel(level), 2);
    auto* title = first->getContent()->childByTag<engine::Label>(LevelCompleteDialog::kTagTitle);
    auto* score = first->getContent()->childByTag<engine::Label>(LevelCompleteDialog::kTagScore);
    EXPECT_EQ(title->string(), "Level 1 done");
    EXPECT_EQ(score->string(), "Score: 25");
    EXPECT_EQ(playedCount("sound/success.mp3"), 1);
    first->onContinue(nullptr);
    ASSERT_EQ(mapCalls.size(), 1u);
    // The second number is the flag for a first completion, stored by the fixture as 1 or 0.
    EXPECT_EQ(mapCalls[0], std::make_pair(level, 1));

    // A replay with fewer stars and a higher score keeps the 2 stars and takes the score.
    auto again = LevelCompleteDialog::create();
    stage->addChild(again, 702, 20011);
    // Stars and score are merged separately: 2 stars with 25 points followed by 1 star with 28
    // points leaves 2 stars and 28 points, a pair that no single game produced.
    again->onShow(level, 1, 28, {10});
    EXPECT_FALSE(again->isFirstCompletion());
    EXPECT_EQ(profile->getRatingForLevel(level), 2);
    // Counts the entries of this level, because a replay has to update the existing record and not
    // append another.
    int records = 0;
    for (const levelRating& rating : profile->getLevelRatings()) {
        if (rating.level != level) continue;
        ++records;
        EXPECT_EQ(rating.score, 28);
        EXPECT_EQ(rating.stars, 2);
    }
    EXPECT_EQ(records, 1);
    again->onContinue(nullptr);
    EXPECT_EQ(mapCalls.back(), std::make_pair(level, 0));
}

TEST_F(DialogsTest, ZeroStarWinIsRecordedWithoutOpeningTheNextLevel) {
    const int level = 2;  // level 1 may hold a result of another test: use the next one
    UserData* profile = UserData::sharedUserData();
    auto dialog = LevelCompleteDialog::create();
    stage->addChild(dialog, 702, 20011);
    dialog->onShow(level, 0, 5, {3});
    // A rating of 0 is a stored result without stars, unlike the negative value of a level that
    // has none.
    EXPECT_EQ(profile->getRatingForLevel(level), 0);
    EXPECT_NE(profile->getRatingForLevel(level + 1), -1);
    // The star nodes carry the tags 20001 to 20003 and exist even when they were not earned. They
    // are just hidden.
    for (int k = 1; k <= 3; ++k) {
        const auto* star = dialog->getContent()->childByTag(20000 + k);
        ASSERT_TRUE(star);
        EXPECT_FALSE(star->isVisible());
    }
    // Without stars to wait for, the ad is due at 1.0 s. The two steps look at 0.95 s and 1.05 s,
    // on either side of it.
    step(0.95f);
    EXPECT_EQ(host->count(kShowAd), 0);
    step(0.1f);
    EXPECT_EQ(host->count(kShowAd), 1) << "the full-screen ad is asked for after 1.0 s";
    EXPECT_EQ(host->count(kHideBanner), 1);
    EXPECT_EQ(playedCount(kStarLight), 0);
}

TEST_F(DialogsTest, StarsLandOneAfterAnotherThenTheAdIsAskedFor) {
    auto dialog = LevelCompleteDialog::create();
    stage->addChild(dialog, 702, 20011);
    dialog->onShow(3, 3, 40, {});
    engine::Layer* content = dialog->getContent();
    // Landing times: 0.5 + 0.3, 0.8 + 0.3, 1.1 + 0.3 s; the ad half a second after the last.
    const struct {
        float at;
        int landed;
    } checkpoints[] = {{0.75f, 0}, {0.85f, 1}, {1.15f, 2}, {1.45f, 3}};
    // The checkpoints are absolute times and step takes a duration, so each pass runs the
    // difference. The first lies 0.05 s before the first landing, the others 0.05 s after a
    // landing.
    float now = 0.0f;
    for (const auto& c : checkpoints) {
        step(c.at - now);
        now = c.at;
        EXPECT_EQ(playedCount(kStarLight), c.landed) << "at " << c.at;
    }
    // The sparkles hang in the content beside the stars and are told apart by type. They are
    // counted at 1.45 s, while those of the earlier stars are still running.
    int sparkles = 0;
    for (const auto& child : content->children())
        sparkles += dynamic_cast<engine::ParticleSystem*>(child.get()) ? 1 : 0;
    EXPECT_EQ(sparkles, 3);
    // The exponential-in landing ends a hair above scale 1.
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(content->childByTag(20000 + k)->scaleX(), 1.0f, 0.01f);
    // The last star lands at 1.4 s, which puts the ad at 1.9 s. It is looked for at 1.85 s and
    // again at 1.95 s.
    step(1.85f - now);
    EXPECT_EQ(host->count(kShowAd), 0);
    step(0.1f);
    EXPECT_EQ(host->count(kShowAd), 1);
}

TEST_F(DialogsTest, ContinueBeforeTheStarsLandStopsEverythingPending) {
    auto dialog = LevelCompleteDialog::create();
    stage->addChild(dialog, 702, 20011);
    dialog->onShow(5, 3, 40, {});
    // At 0.6 s the pop-in has settled, so the button is at its final place, and the first star is
    // still 0.2 s from landing.
    step(0.6f);
    // A real tap on the continue button, through the menu.
    const std::vector<engine::MenuItem*> buttons = buttonsOf(dialog->getMenu());
    ASSERT_EQ(buttons.size(), 2u);
    tap(centreOf(buttons[1]));
    EXPECT_FALSE(isShown(dialog.get()));
    EXPECT_EQ(stage->hides, 1) << "the play field is shut down";
    ASSERT_EQ(mapCalls.size(), 1u);
    EXPECT_EQ(mapCalls[0].first, 5);
    EXPECT_EQ(playedCount(kClick), 1);
    // Runs well past the last landing at 1.4 s and the ad at 1.9 s. The test still holds the
    // dialog, so an action left running would show up in the counts below.
    step(3.0f);
    EXPECT_EQ(playedCount(kStarLight), 0);
    EXPECT_EQ(host->count(kShowAd), 0);
}

TEST_F(DialogsTest, CloseAndContinueBothLeadToTheLevelList) {
    for (int button : {0, 1}) {
        auto dialog = LevelCompleteDialog::create();
        stage->addChild(dialog, 702, 20011);
        dialog->onShow(6, 1, 12, {});
        step(0.5f);
        // The position is taken after the pop-in, since the button's place on the screen depends
        // on the scale of the content.
        tap(centreOf(buttonsOf(dialog->getMenu())[button]));
        EXPECT_FALSE(isShown(dialog.get())) << button;
    }
    // Nothing is reset between the two passes, so both buttons together make 2.
    EXPECT_EQ(mapCalls.size(), 2u);
    EXPECT_EQ(stage->hides, 2);
}

TEST_F(DialogsTest, FailedDialogButtonsReachThePlayFieldAndTheLevelList) {
    struct Case {
        const char* what;
        size_t button;  // close, quit, retry
        int hides, retries;
        size_t maps;
    };
    const Case cases[] = {
        {"close", 0, 1, 0, 1},
        {"quit", 1, 1, 0, 1},
        {"retry", 2, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // The recorders run on from case to case, so they are cleared to let each button be judged
        // by itself.
        stage->hides = stage->retries = 0;
        mapCalls.clear();
        auto dialog = LevelFailedDialog::create();
        stage->addChild(dialog, 702, 20012);
        dialog->onShow(9, {3});
        step(0.5f);
        const std::vector<engine::MenuItem*> buttons = buttonsOf(dialog->getMenu());
        ASSERT_EQ(buttons.size(), 3u);
        tap(centreOf(buttons[c.button]));
        EXPECT_FALSE(isShown(dialog.get())) << c.what;
        EXPECT_EQ(stage->hides, c.hides) << c.what;
        EXPECT_EQ(stage->retries, c.retries) << c.what;
        ASSERT_EQ(mapCalls.size(), c.maps) << c.what;
        // Retry opens no map, and the list must not be indexed when it is empty.
        if (c.maps) {
            EXPECT_EQ(mapCalls[0], std::make_pair(9, 0)) << c.what;
        }
        // Looks the dialog up by its tag on the stage, which is how a dialog left behind after a
        // retry would be found.
        EXPECT_EQ(stage->childByTag(20012), nullptr) << c.what << ": no dialog left over the board";
    }
}

TEST_F(DialogsTest, FailedDialogShowsTheLevelAndHowFarTheGoalsGot) {
    auto dialog = LevelFailedDialog::create();
    stage->addChild(dialog, 702, 20012);
    dialog->onShow(7, {1});
    engine::Layer* content = dialog->getContent();
    EXPECT_EQ(content->childByTag<engine::Label>(LevelFailedDialog::kTagTitle)->string(), "Level 7 failed");
    EXPECT_EQ(content->childByTag<engine::Label>(LevelFailedDialog::kTagFailureText)->string(),
              "Not all goals were reached");
    auto* state = content->childByTag<GoalStatePanel>(LevelFailedDialog::kTagGoalState);
    ASSERT_TRUE(state);
    EXPECT_GT(state->childCount(), 0u);
    EXPECT_EQ(playedCount("sound/gameover.mp3"), 1);
    // Quit and retry sit on either side, by their outer edges.
    const std::vector<engine::MenuItem*> buttons = buttonsOf(dialog->getMenu());
    // The anchors make x the outer edge of each button: the left one starts at -375 and the right
    // one ends at 375. Wider button art therefore grows towards the middle and leaves the outer
    // edges where they are.
    EXPECT_EQ(buttons[1]->anchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(buttons[1]->position(), engine::Vec2(-375, -540));
    EXPECT_EQ(buttons[2]->anchorPoint(), engine::Vec2(1, 0.5f));
    EXPECT_EQ(buttons[2]->position(), engine::Vec2(375, -540));
}

TEST_F(DialogsTest, FailedDialogAwayFromThePlayFieldStillLeads) {
    // Over anything but the play field the buttons skip the play field and still close.
    auto other = engine::Layer::create();
    // This layer is not a StageControl, so the dialog finds no play field in its parent.
    scene->addChild(other, 5);
    auto dialog = LevelFailedDialog::create();
    other->addChild(dialog, 702);
    dialog->onShow(3, {});
    dialog->onQuit(nullptr);
    EXPECT_FALSE(isShown(dialog.get()));
    EXPECT_EQ(mapCalls.size(), 1u);
    EXPECT_EQ(stage->hides, 0);
}

class OutOfMoveBannerTest : public UiTest {
  protected:
    // The banner waits 0.5 s and slides for about 1 s, so after 1.6 s it rests in the centre and
    // its buttons can be tapped. The returned reference keeps it alive once it removes itself.
    engine::Ref<OutOfMoveBanner> show() {
        auto banner = OutOfMoveBanner::create();
        stage->addChild(banner, 702, 20015);
        banner->onShow();
        step(1.6f);
        return banner;
    }
    // Close, give up, watch.
    engine::MenuItem* button(const OutOfMoveBanner& banner, size_t i) {
        // The menu lies inside the sliding content and is found there by its tag. The index is not
        // checked and must be 0 to 2.
        auto* menu = banner.getContent()->childByTag<engine::Menu>(OutOfMoveBanner::kTagBannerMenu);
        return buttonsOf(menu)[i];
    }
};

TEST_F(OutOfMoveBannerTest, SlidesInWithItsSoundAndTheMusicStopped) {
    auto banner = OutOfMoveBanner::create();
    stage->addChild(banner, 702, 20015);
    banner->onShow();
    EXPECT_EQ(playedCount("sound/gamefail.mp3"), 1);
    // The music stops within onShow, before the first frame.
    EXPECT_EQ(SoundUtils::getCurrentBgm(), SoundUtils::Bgm::None);
    EXPECT_EQ(banner->getContent()->position(), engine::Vec2(540, -558));
    step(0.48f);
    EXPECT_EQ(banner->getContent()->position(), engine::Vec2(540, -558));
    step(1.02f);
    EXPECT_NEAR(banner->getContent()->positionY(), 960, 1.0f);
    // Unlike the goal banner, which leaves by itself after 3.4 s, this one has no time limit.
    step(5.0f);
    EXPECT_TRUE(isShown(banner.get())) << "waits for the player's answer";
}

TEST_F(OutOfMoveBannerTest, WatchPlaysTheVideoWhenOneIsReady) {
    host->videoReady = true;
    auto banner = show();
    tap(centreOf(button(*banner, 2)));
    EXPECT_EQ(host->count(kShowVideo), 1);
    EXPECT_FALSE(isShown(banner.get())) << "removed at once";
    // Asking for the video must not count as a loss, as the game may still go on.
    EXPECT_EQ(stage->failures, 0);
}

TEST_F(OutOfMoveBannerTest, WatchWithoutAVideoDeclaresTheLoss) {
    host->videoReady = false;  // it stopped being ready while the banner was shown
    auto banner = show();
    tap(centreOf(button(*banner, 2)));
    EXPECT_EQ(host->count(kShowVideo), 0);
    // No frame runs between the tap and this check, so the loss is declared during the tap,
    // without the slide out that close and give up have.
    EXPECT_EQ(stage->failures, 1);
    EXPECT_FALSE(isShown(banner.get()));
}

TEST_F(OutOfMoveBannerTest, CloseAndGiveUpSlideOutThenDeclareTheLossOnce) {
    for (size_t i : {0u, 1u}) {
        stage->failures = 0;
        auto banner = show();
        tap(centreOf(button(*banner, i)));
        // No frame has passed since the first tap, so the button is still under the same point and
        // the second tap really aims at it. Were it accepted, the loss could be declared twice.
        tap(centreOf(button(*banner, i)));  // a second tap while it slides out
        EXPECT_EQ(stage->failures, 0) << i;
        // The loss is due when the slide out ends, between 0.45 s and 0.55 s after the tap. Until
        // then the banner stays on the stage.
        step(0.45f);
        EXPECT_EQ(stage->failures, 0) << i;
        EXPECT_TRUE(isShown(banner.get()));
        step(0.1f);
        EXPECT_EQ(stage->failures, 1) << i;
        EXPECT_FALSE(isShown(banner.get())) << i;
        EXPECT_EQ(host->count(kShowVideo), 0);
    }
}

}  // namespace
