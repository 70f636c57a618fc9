/*
 * Checks the star gauge and the three goal panels: where they place their parts, how they scale
 * icons, and how they react to points and to collected pieces. A goal is a flat list that
 * alternates a code and a count, and the panels are given it directly or read it from a level. The
 * tests find parts by tag, layer order or child position, so the order in which a panel adds its
 * children matters here. Sounds are counted through the fixture's list of played effects, while
 * sparkles are counted as particle children. Animations advance only through step, so whatever is
 * checked without a step must have happened during the call itself.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "level/LevelData.h"
#include "ui/CollectionPanel.h"
#include "ui/GoalPanel.h"
#include "ui/GoalStatePanel.h"
#include "ui/RatingPanel.h"

namespace {

using uitest::UiTest;
using WidgetsTest = UiTest;

constexpr const char* kStarLight = "sound/star.mp3";
constexpr const char* kPop = "sound/pop.mp3";
constexpr const char* kGoalMet = "sound/star1.mp3";

// Star numbers start at 1 and come out in rising order, so the result can be compared with a plain
// list.
std::vector<int> litStars(const RatingPanel& panel) {
    std::vector<int> lit;
    for (int k = 1; k <= 3; ++k) {
        if (panel.isStarLit(k)) lit.push_back(k);
    }
    return lit;
}

// Looks at direct children only, so a sparkle must hang on the panel itself to be counted.
int particlesIn(const engine::Node& node) {
    int n = 0;
    for (const auto& child : node.children()) n += dynamic_cast<engine::ParticleSystem*>(child.get()) ? 1 : 0;
    return n;
}

TEST_F(WidgetsTest, StarsLightWhenTheScoreReachesEachThreshold) {
    struct Case {
        std::vector<int> additions;
        std::vector<int> lit;
        int stars;
    };
    // In the last case the total goes 15, 5, 15. Star 1 lights at the first addition, stays lit
    // when the total falls below 10 and gives neither a second sound nor a second sparkle on the
    // way back up.
    const Case cases[] = {
        {{}, {}, 0},
        {{9}, {}, 0},
        {{10}, {1}, 1},            // a score equal to a threshold counts
        {{25}, {1, 2}, 2},         // one addition lights two stars
        {{25, 15}, {1, 2, 3}, 3},  // a later addition lights the third
        {{10, 10, 10}, {1, 2, 3}, 3},
        {{30}, {1, 2, 3}, 3},
        {{15, -10, 10}, {1}, 1},  // crossing 10 again does not light star 1 a second time
    };
    for (const Case& c : cases) {
        // Effects pile up over the whole test, so the list is emptied to count the sounds of this
        // case alone.
        played.clear();
        auto panel = RatingPanel::create();
        stage->addChild(panel);
        // Sets the three thresholds, and has to come before the first points.
        panel->reset(10, 20, 30);
        int total = 0;
        for (int points : c.additions) {
            panel->addScore(points);
            total += points;
        }
        EXPECT_EQ(litStars(*panel), c.lit) << "after " << total;
        EXPECT_EQ(panel->getStarCount(), c.stars) << "after " << total;
        EXPECT_EQ(panel->getScore(), total);
        EXPECT_EQ(playedCount(kStarLight), static_cast<int>(c.lit.size())) << "one sound per lit star";
        EXPECT_EQ(particlesIn(*panel), static_cast<int>(c.lit.size())) << "one sparkle per lit star";
        // Takes the panel off the shared stage so that gauges of earlier cases do not gather
        // there.
        panel->removeFromParent();
    }
}

TEST_F(WidgetsTest, GaugeLayoutSparklesAndReset) {
    auto panel = RatingPanel::create();
    stage->addChild(panel);
    EXPECT_EQ(panel->contentSize(), engine::Size(240, 60));
    EXPECT_EQ(panel->anchorPoint(), engine::Vec2(0, 0));
    for (int k = 1; k <= 3; ++k) {
        const engine::Node* slot = panel->childByTag(RatingPanel::getTagStarDark(k));
        const engine::Node* star = panel->childByTag(RatingPanel::getTagStar(k));
        ASSERT_TRUE(slot && star);
        // The slots are the centres of three cells 80 wide in the 240 by 60 gauge: x is 40, 120
        // and 200, and y is half the height.
        EXPECT_EQ(slot->position(), engine::Vec2(80.0f * k - 40, 30));
        EXPECT_EQ(star->position(), slot->position());
        // The lit star lies exactly over its dark slot, so it has to be drawn above it to be seen.
        EXPECT_GT(star->localZOrder(), slot->localZOrder());
    }
    panel->reset(10, 20, 30);
    // One addition of 40 passes all three thresholds, which starts the three sparkles at the same
    // moment.
    panel->addScore(40);
    step(1.9f);
    EXPECT_EQ(particlesIn(*panel), 3);
    step(0.2f);
    EXPECT_EQ(particlesIn(*panel), 0) << "sparkles go after 2 s";

    // A retry starts from 0 with every star dark and lights them again.
    panel->reset(10, 20, 30);
    EXPECT_EQ(panel->getScore(), 0);
    EXPECT_TRUE(litStars(*panel).empty());
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(panel->childByTag(RatingPanel::getTagStarDark(k))->isVisible());
    panel->addScore(10);
    // Had the 40 points from before the reset been kept, the total would be 50 and more than star
    // 1 would light.
    EXPECT_EQ(litStars(*panel), std::vector<int>{1});
}

// Builds a goal of n pairs with different codes and counts, so a mixed-up pair shows. For n = 2 it
// gives 1, 10, 1003, 11. There are four codes, so n must not be above 4.
std::vector<int> pairsOf(int n) {
    std::vector<int> pairs;
    const int codes[] = {1, 1003, 4003, 1004};
    for (int i = 0; i < n; ++i) {
        pairs.push_back(codes[i]);
        pairs.push_back(10 + i);
    }
    return pairs;
}

TEST_F(WidgetsTest, GoalPanelsLayOutOneToFourPairs) {
    // Row n - 1 holds the icon centres for n pairs, symmetric about the middle of the panel at
    // 250. The spacing is 140 up to three pairs and 110 for four.
    const std::vector<std::vector<float>> collectionXs = {
        {250}, {180, 320}, {110, 250, 390}, {85, 195, 305, 415}};
    // The goal panel is 700 wide, so its rows are centred on 350, with a spacing of 180. The state
    // panel below shares that centre but uses 140.
    const std::vector<std::vector<float>> goalXs = {{350}, {260, 440}, {170, 350, 530}, {80, 260, 440, 620}};
    const std::vector<std::vector<float>> stateXs = {
        {350}, {280, 420}, {210, 350, 490}, {140, 280, 420, 560}};
    for (int n = 1; n <= 4; ++n) {
        const std::vector<int> pairs = pairsOf(n);

        auto display = CollectionPanel::create();
        display->setTarget(pairs);
        EXPECT_EQ(display->contentSize(), engine::Size(500, 220));
        // Each pair brings an icon, a count and a tick. The tick exists from the start and is
        // merely hidden.
        ASSERT_EQ(display->childCount(), static_cast<size_t>(3 * n));
        for (int i = 0; i < n; ++i) {
            // Tags are derived from the code, so a code may appear only once in a goal for its
            // parts to be found.
            const int code = pairs[2 * i];
            const engine::Node* icon = display->childByTag(CollectionPanel::getTagOfGem(code));
            const auto* count = display->childByTag<engine::Label>(CollectionPanel::getTagOfGemCount(code));
            const engine::Node* tick = display->childByTag(CollectionPanel::getTagOfGemComplete(code));
            ASSERT_TRUE(icon && count && tick) << n << " pairs, pair " << i;
            const float iconY = code == 1004 ? 100.0f : 110.0f;  // birds sit 10 units lower
            EXPECT_EQ(icon->position(), engine::Vec2(collectionXs[n - 1][i], iconY));
            EXPECT_EQ(count->position(), engine::Vec2(collectionXs[n - 1][i], 20));
            EXPECT_EQ(count->string(), std::to_string(pairs[2 * i + 1]));
            // Tick and count share one place because one replaces the other when the goal is met.
            EXPECT_EQ(tick->position(), count->position());
            EXPECT_FALSE(tick->isVisible());
            EXPECT_EQ(icon->localZOrder(), 200);
            EXPECT_EQ(tick->localZOrder(), 201);
            EXPECT_EQ(count->localZOrder(), 600);
        }

        auto goals = GoalPanel::create();
        goals->setPairs(pairs);
        EXPECT_EQ(goals->contentSize(), engine::Size(700, 280));
        // Burst, icon and count for each pair, in that order.
        ASSERT_EQ(goals->childCount(), static_cast<size_t>(3 * n));
        auto state = GoalStatePanel::create();
        // There is one counter for each pair, in the same order. With all of them at 0 the state
        // panel creates just an icon and a label per pair, as it adds a tick only for a met goal.
        std::vector<int> counters(n, 0);
        state->setPairsState(pairs, counters);
        ASSERT_EQ(state->childCount(), static_cast<size_t>(2 * n)) << "nothing met: no ticks";
        std::vector<float> goalIconXs, stateIconXs;
        for (const auto& child : goals->children()) {
            if (dynamic_cast<engine::Label*>(child.get())) {
                EXPECT_EQ(child->positionY(), 70);
            } else {
                EXPECT_EQ(child->positionY(), 160);
                // Burst and icon share the same height, so y cannot separate them. The icon is the
                // one at layer 200 with full opacity.
                if (child->localZOrder() == 200 && child->opacity() == 255)
                    goalIconXs.push_back(child->positionX());
            }
        }
        for (const auto& child : state->children()) {
            // No goal is met here, so a child that is not a label has to be an icon. With ticks
            // present this test would pick them up too.
            if (!dynamic_cast<engine::Label*>(child.get())) stateIconXs.push_back(child->positionX());
        }
        // Children are visited in the order they were added, so this also checks that the pairs
        // run from left to right.
        EXPECT_EQ(goalIconXs, goalXs[n - 1]);
        EXPECT_EQ(stateIconXs, stateXs[n - 1]);
    }
}

TEST_F(WidgetsTest, GoalsWithoutPairsOrWithMoreThanFourShowNothing) {
    // Five pairs are one more than the layouts cover. The panels then stay empty and do not show
    // the first four.
    for (int n : {0, 5}) {
        const std::vector<int> pairs =
            n == 0 ? std::vector<int>{} : std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
        auto display = CollectionPanel::create();
        display->setTarget(pairs);
        EXPECT_EQ(display->childCount(), 0u) << n;
        display->addGem(1);  // must not reach for a missing icon
        auto goals = GoalPanel::create();
        goals->setPairs(pairs);
        EXPECT_EQ(goals->childCount(), 0u) << n;
        auto state = GoalStatePanel::create();
        state->setPairsState(pairs, std::vector<int>(n, 0));
        EXPECT_EQ(state->childCount(), 0u) << n;
    }
}

TEST_F(WidgetsTest, IconsAreFittedToTheirBoxes) {
    // The collection panel may fit an icon into an oblong box, while the goal panel uses a square
    // whose side is otherSide. For code 1004 that is 149.5 by 172.5 against 172.5 by 172.5.
    struct Case {
        int code;
        float collectionW, collectionH, otherSide;
    };
    const Case cases[] = {
        {1004, 149.5f, 172.5f, 172.5f}, {1003, 120.75f, 120.75f, 120.75f}, {2, 138, 138, 138}};
    for (const Case& c : cases) {
        auto display = CollectionPanel::create();
        display->setTarget({c.code, 5});
        const engine::Node* icon = display->childByTag(CollectionPanel::getTagOfGem(c.code));
        ASSERT_TRUE(icon);
        // Content size times scale is the size drawn. The fixture's frames are one unit taller
        // than wide, so matching both sides requires width and height to be scaled separately.
        EXPECT_FLOAT_EQ(icon->contentSize().width * icon->scaleX(), c.collectionW) << c.code;
        EXPECT_FLOAT_EQ(icon->contentSize().height * icon->scaleY(), c.collectionH) << c.code;

        auto goals = GoalPanel::create();
        goals->setPairs({c.code, 5});
        const engine::Node* goalIcon = goals->children()[1].get();  // after the burst
        EXPECT_FLOAT_EQ(goalIcon->contentSize().width * goalIcon->scaleX(), c.otherSide) << c.code;
        EXPECT_FLOAT_EQ(goalIcon->contentSize().height * goalIcon->scaleY(), c.otherSide) << c.code;
    }
}

TEST_F(WidgetsTest, DisplayCountsArrivalsAndTicksAMetGoal) {
    auto display = CollectionPanel::create();
    stage->addChild(display);
    display->setTarget({1, 10, 1004, 2});
    auto* count = display->childByTag<engine::Label>(CollectionPanel::getTagOfGemCount(1));
    engine::Node* tick = display->childByTag(CollectionPanel::getTagOfGemComplete(1));
    ASSERT_TRUE(count && tick);

    // The label shows what is still missing: 10 wanted less 9 arrived leaves 1. The tick and its
    // sound must wait for the tenth.
    for (int i = 1; i <= 9; ++i) display->addGem(1);
    EXPECT_EQ(count->string(), "1");
    EXPECT_TRUE(count->isVisible());
    EXPECT_FALSE(tick->isVisible());
    EXPECT_EQ(playedCount(kGoalMet), 0);

    display->addGem(1);
    EXPECT_FALSE(count->isVisible());
    EXPECT_TRUE(tick->isVisible());
    // The sound belongs to the step from unmet to met, so it is checked again after the eleventh
    // arrival to see that it does not repeat.
    EXPECT_EQ(playedCount(kGoalMet), 1);

    display->addGem(1);  // an eleventh arrival keeps the tick and goes on counting
    EXPECT_TRUE(tick->isVisible());
    EXPECT_FALSE(count->isVisible());
    // The remainder stops at 0 and does not become -1, although the stored count goes on to 11.
    EXPECT_EQ(count->string(), "0");
    EXPECT_EQ(playedCount(kGoalMet), 1);
    // The list has one entry per goal in the order of setTarget: 11 for code 1 and 0 for code
    // 1004.
    EXPECT_EQ(display->getCollectList(), (std::vector<int>{11, 0}));
    EXPECT_EQ(playedCount(kPop), 11);

    // A code that is no goal only pops.
    display->addGem(3);
    EXPECT_EQ(playedCount(kPop), 12);
    EXPECT_EQ(display->getCollectList(), (std::vector<int>{11, 0}));
    EXPECT_FALSE(display->needGemType(3));
    EXPECT_TRUE(display->needGemType(1004));
    // The target list also contains the number 10, but as the count of code 1. A search through
    // the whole flat list would wrongly find it.
    EXPECT_FALSE(display->needGemType(10)) << "counts are not codes";
}

TEST_F(WidgetsTest, ArrivalPulsesSettleAtTheFittedSize) {
    auto display = CollectionPanel::create();
    stage->addChild(display);
    display->setTarget({1004, 3, 1002, 2, 1003, 2, 5, 2});
    // The four arrivals come without a frame between them, so their pulses and sparkles run side
    // by side and can be checked at the same times.
    for (int code : {1004, 1002, 1003, 5}) display->addGem(code);
    const engine::Node* bird = display->childByTag(CollectionPanel::getTagOfGem(1004));
    // At the top of the pulse the bird is 1.3 times its fitted height of 172.5, about 224. The
    // factor applies to the fitted scale and not to a scale of 1.
    step(0.2f);
    EXPECT_NEAR(bird->contentSize().height * bird->scaleY(), 1.3f * 172.5f, 0.5f) << "pulses to 1.3 times";
    step(0.25f);
    // Back at the size of its box (the design's base scale for art of the original size).
    const struct {
        int code;
        float width, height;
    } cases[] = {{1004, 149.5f, 172.5f}, {1002, 138, 138}, {1003, 120.75f, 120.75f}, {5, 138, 138}};
    for (const auto& c : cases) {
        const engine::Node* icon = display->childByTag(CollectionPanel::getTagOfGem(c.code));
        // A pulse that ended at scale 1 would leave the icon at the size of its texture, so the
        // size is compared with the fitted box of each code.
        EXPECT_NEAR(icon->contentSize().width * icon->scaleX(), c.width, 0.01f) << c.code;
        EXPECT_NEAR(icon->contentSize().height * icon->scaleY(), c.height, 0.01f) << c.code;
    }
    // Each arrival leaves a sparkle above its number, gone after 3 s.
    EXPECT_EQ(particlesIn(*display), 4);
    // Together with the 0.45 s before, this reaches 3.15 s, just past the life of the sparkles.
    step(2.7f);
    EXPECT_EQ(particlesIn(*display), 0);
}

TEST_F(WidgetsTest, FlyingIconsAimAtTheirGoalIcon) {
    auto display = CollectionPanel::create();
    display->setAnchorPoint({0.5f, 0.5f});
    display->setPosition({540, 1700});
    stage->addChild(display);
    display->setTarget({1, 10, 2, 10});
    // Anchor (0.5, 0.5) at (540, 1700): the panel's corner is at (290, 1590).
    EXPECT_EQ(display->getWorldPositionOfType(2), engine::Vec2(290 + 320, 1590 + 110));
}

TEST_F(WidgetsTest, GoalStateShowsShortGoalsInRedAndMetGoalsWithATick) {
    auto state = GoalStatePanel::create();
    // The first goal is 3 short at 7 of 10. The second is exceeded at 11 of 10, and its label
    // shows the real count without cutting it to 10.
    state->setPairsState({1, 10, 2, 10}, {7, 11});
    std::vector<engine::Label*> labels;
    std::vector<engine::Node*> ticks;
    for (const auto& child : state->children()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) labels.push_back(label);
        if (child->localZOrder() == GoalStatePanel::kZTick) ticks.push_back(child.get());
    }
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->string(), "7/10");
    EXPECT_EQ(labels[0]->color(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(labels[1]->string(), "11/10");
    EXPECT_EQ(labels[1]->color(), engine::Color3B::white());
    ASSERT_EQ(ticks.size(), 1u);
    // The one tick must stand with the second pair, whose x is 420 in a layout of two.
    EXPECT_EQ(ticks[0]->position(), engine::Vec2(420, 14));

    // Fewer counters than pairs read as 0 rather than past the end of the list.
    state->setPairsState({1, 10, 2, 10}, {10});
    // With the single counter 10 the first pair reads 10/10 and the second, which has no counter,
    // reads 0/10. Exactly one label may therefore start from 0.
    int short_ = 0;
    for (const auto& child : state->children()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get()))
            short_ += label->string() == "0/10" ? 1 : 0;
    }
    EXPECT_EQ(short_, 1);
}

TEST_F(WidgetsTest, PanelsReadTheGoalOfTheLevelTheyAreGiven) {
    // Level 1 of the built-in table: the panels show its goal list, pair for pair.
    const std::vector<int> pairs = LevelData::createLevelData(1, true)->getCollectionInfo();
    ASSERT_FALSE(pairs.empty());
    auto goals = GoalPanel::create();
    goals->setLevel(1);
    // Three nodes per pair and two numbers per pair: a list of 4 numbers gives 6 children.
    EXPECT_EQ(goals->childCount(), 3 * pairs.size() / 2);
    auto state = GoalStatePanel::create();
    state->setState(1, std::vector<int>(pairs.size() / 2, 0));
    // The first pair adds its icon and then its label, so the label is child 1. Its text pairs the
    // counter 0 with the first count of the level, which is entry 1 of the list.
    const auto* label = dynamic_cast<engine::Label*>(state->children()[1].get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->string(), "0/" + std::to_string(pairs[1]));
}

}  // namespace
