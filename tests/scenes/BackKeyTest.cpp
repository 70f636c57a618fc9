/*
 * Checks what the back key does in the running scenes: it closes the topmost open thing, opens the
 * pause dialog over a bare board, and tells by its result whether it did anything. The tests call
 * BackKeyHandler::onBackKey directly on a scene built with the fixture's helpers. Dialogs are
 * looked up only after a step of the director that follows the key.
 */
#include "ScenesFixture.h"
#include "shell/BackKeyHandler.h"
#include "shell/GameIndex.h"
#include "shell/host/DemoAdCard.h"
#include "ui/LevelTargetDialog.h"
#include "ui/PauseDialog.h"

namespace {

using scenestest::kClick;
using scenestest::ScenesTest;
using BackKeyTest = ScenesTest;

TEST_F(BackKeyTest, ClosesTheTopmostDialogOfTheListWithItsCloseAction) {
    LevelListPanel* list = openList();
    EXPECT_FALSE(BackKeyHandler::onBackKey()) << "nothing to close on the bare list";

    list->onClickLevel(kCompleted);
    list->onOptions(nullptr);  // the options dialog opens over the target dialog
    step(0.5f);
    // Forgets the sounds of opening the dialogs, so that the count below covers the back key
    // alone.
    played.clear();
    EXPECT_TRUE(BackKeyHandler::onBackKey());
    step(0.0f);
    EXPECT_EQ(list->childByTag(LevelListPanel::kTagOptionsDialog), nullptr);
    EXPECT_NE(list->childByTag(LevelListPanel::kTagTargetDialog), nullptr);
    EXPECT_EQ(playedCount(kClick), 1);

    EXPECT_TRUE(BackKeyHandler::onBackKey());
    step(0.0f);
    EXPECT_EQ(list->childByTag(LevelListPanel::kTagTargetDialog), nullptr);
    EXPECT_NE(mainLayer<LevelListPanel>(), nullptr) << "closing does not leave the list";
}

TEST_F(BackKeyTest, InPlayOpensThePauseDialogAndClosesItAgain) {
    PopStagePanel* board = openBoard(2);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(BackKeyHandler::onBackKey());
    step(0.5f);
    auto* dialog = board->childByTag<PauseDialog>(PopStagePanel::kTagPauseDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->getItem(PauseDialog::kTagResume)->isVisible()) << "the play-field variant";

    EXPECT_TRUE(BackKeyHandler::onBackKey());
    step(0.0f);
    EXPECT_EQ(board->childByTag(PopStagePanel::kTagPauseDialog), nullptr);
    // The main layer is still the same board object, so the dialog closed without the scene being
    // rebuilt.
    EXPECT_EQ(mainLayer<PopStagePanel>(), board);
}

TEST_F(BackKeyTest, AFullScreenCardOfTheHostClosesBeforeTheDialogBeneath) {
    LevelListPanel* list = openList();
    list->onClickLevel(kCompleted);
    step(0.5f);
    int ends = 0;
    // Starts as true so that the false expected below can only come from the callback.
    bool watched = true;
    auto card = DemoAdCard::create(DemoAdCard::Kind::RewardedVideo, 5, 5, [&](bool w) {
        ++ends;
        watched = w;
    });
    card->showOn(engine::Director::shared().runningScene());
    step(0.1f);

    EXPECT_TRUE(BackKeyHandler::onBackKey());
    step(0.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(watched) << "closed early, as by its close button";
    EXPECT_NE(list->childByTag(LevelListPanel::kTagTargetDialog), nullptr);

    EXPECT_TRUE(BackKeyHandler::onBackKey());
    step(0.0f);
    EXPECT_EQ(list->childByTag(LevelListPanel::kTagTargetDialog), nullptr);
}

TEST_F(BackKeyTest, DoesNothingWhileScenesChange) {
    run(GameIndex::scene());
    mainLayer<GameIndex>()->onOptions(nullptr);
    step(0.5f);
    SceneManager::showMap(1, false);
    // The scene change is still under way after 0.1 s. The options dialog was opened before it, so
    // a false result shows that even an open dialog is left alone.
    step(0.1f);
    EXPECT_FALSE(BackKeyHandler::onBackKey());
}

}  // namespace
