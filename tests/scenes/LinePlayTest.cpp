/*
 * Plays a level from a line of level text handed over by the caller, and checks that the board,
 * its goal banner and its way out follow that line and not the built-in level it was copied from.
 * Both cases build the same altered line, start it through SceneManager, run the fixture's frames
 * and then look at the main layer; the second also taps through the pause dialog.
 */
#include <functional>
#include <string>
#include <vector>

#include "ScenesFixture.h"
#include "engine/Label.h"
#include "level/BuiltinLevels.h"
#include "shell/UserData.h"
#include "ui/LevelGoalBanner.h"
#include "ui/PauseDialog.h"
#include "ui/SceneSwitch.h"

namespace {

using scenestest::ScenesTest;
using LinePlayTest = ScenesTest;

// Level 1's board with the number 201 and a goal of its own: 7 gems of colour 2.
std::string designersLine() {
    std::string line = BuiltinLevels::lineFor(1);
    // The counts 9 and 12 are the lengths of the searched texts and must change with them. If
    // level 1's line loses either text, find() gives npos and replace() throws, so the cases
    // cannot quietly run on the unaltered level.
    line.replace(line.find("LEVEL:1<>"), 9, "LEVEL:201<>");
    line.replace(line.find("COLLECT:1,10"), 12, "COLLECT:2,7");
    return line;
}

void collectTexts(const engine::Node* node, std::vector<std::string>& out) {
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) out.push_back(label->string());
    for (const auto& child : node->children()) collectTexts(child.get(), out);
}

TEST_F(LinePlayTest, TheBannerShowsThePlayedLinesOwnGoal) {
    SceneManager::runGameBoardWithLine(designersLine());
    step(1.0f);
    auto* board = mainLayer<PopStagePanel>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getLevel(), 201);
    EXPECT_EQ(board->goalPairs(), (std::vector<int>{2, 7}));
    const LevelGoalBanner* banner = nullptr;
    for (const auto& child : board->children()) {
        if (!banner) banner = dynamic_cast<const LevelGoalBanner*>(child.get());
    }
    ASSERT_NE(banner, nullptr);
    std::vector<std::string> texts;
    collectTexts(banner, texts);
    // Labels are compared as whole strings: one reading "17" would not count as "7".
    EXPECT_NE(std::find(texts.begin(), texts.end(), "7"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "10"), texts.end()) << "not level 1's goal";
    EXPECT_FALSE(board->keepsResults());
}

TEST_F(LinePlayTest, LeavingALinesPlayGoesBackToWhoStartedIt) {
    SceneSwitch::setHandlers({&SceneManager::showMap, &SceneManager::showGameBoard});
    int backs = 0;
    SceneManager::showGameBoardWithLine(designersLine(), [&backs] { ++backs; });
    step(6.0f);
    auto* board = mainLayer<PopStagePanel>();
    ASSERT_NE(board, nullptr);
    board->showOptions(nullptr);
    step(0.5f);
    auto* dialog = board->childByTag<PauseDialog>(PopStagePanel::kTagPauseDialog);
    ASSERT_NE(dialog, nullptr);
    tap(centreOf(dialog->getItem(PauseDialog::kTagQuit)));
    step(0.6f);
    // The callback given with the line takes the place of the level list, although a handler for
    // the list is set as well.
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(mainLayer<LevelListPanel>(), nullptr);
    // A later quit of a built-in level opens the level list again.
    SceneManager::showMap(3, false);
    step(0.6f);
    EXPECT_EQ(backs, 1);
    EXPECT_NE(mainLayer<LevelListPanel>(), nullptr);
    EXPECT_LT(UserData::sharedUserData()->getRatingForLevel(201), 0);
}

}  // namespace
