/*
 * Drives the level editor as a user would, tapping controls by name and dragging over cells, and
 * checks the session behind it. The session holds the level being edited and its undo history. It
 * is shared with the test, so the model can be read after a tap and still be there when a played
 * level has replaced the editor on the screen. Saved edits go to the settings store under the
 * editor's own key, apart from LevelData's.
 */
#include <filesystem>
#include <memory>
#include <string>

#include "ScenesFixture.h"
#include "editor/EditorLaunch.h"
#include "editor/EditorLayer.h"
#include "editor/EditorSession.h"
#include "editor/EditorStore.h"
#include "engine/EventDispatcher.h"
#include "engine/Settings.h"
#include "level/BuiltinLevels.h"
#include "level/LevelData.h"
#include "ui/PauseDialog.h"

namespace {

using scenestest::ScenesTest;

class EditorTest : public ScenesTest {
  protected:
    EditorLayer* open(std::optional<int> level) {
        // Opening and running are separate, so the session can be set up in between: estimates are
        // turned off, and the quit callback only counts.
        session = EditorLaunch::open(level, std::nullopt);
        session->estimates = false;
        session->quit = [this] { ++quits; };
        EditorLaunch::run(session);
        step(0.1f);
        return EditorLayer::running();
    }
    static void tapControl(EditorLayer* editor, const std::string& name) {
        const engine::Vec2 at = editor->controlCentre(name);
        // A negative x stands for a control that was not found. The assertion leaves this helper
        // only, so the calling test goes on after the failure.
        ASSERT_GE(at.x, 0.0f) << "no control " << name;
        tap(at);
        step(0.0f);
    }
    static void dragCells(EditorLayer* editor, int from, int to) {
        engine::EventDispatcher& events = engine::Director::shared().eventDispatcher();
        // Both ends may be the same cell, as in dragCells(editor, 40, 40), which makes a stroke
        // over a single cell.
        events.touchBegan(7, editor->cellCentre(from));
        events.touchMoved(7, editor->cellCentre(to));
        events.touchEnded(7, editor->cellCentre(to));
        step(0.0f);
    }
    std::shared_ptr<EditorSession> session;
    int quits = 0;
};

TEST_F(EditorTest, PaintingChecksAtOnceAndMarksTheNamedCells) {
    EditorLayer* editor = open(22);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->checkMessages().empty());
    EXPECT_EQ(session->model.level().toLine(), BuiltinLevels::lineFor(22));
    // Gem 6 on a level of five colours, dragged over two cells: one stroke, one undo step.
    tapControl(editor, "brush gem 6");
    dragCells(editor, 37, 38);
    ASSERT_EQ(editor->checkMessages().size(), 2u);
    EXPECT_EQ(editor->checkMessages()[0], "cell 37 (row 4, col 1): gem colour 6 is not in play (GEM:5)");
    EXPECT_EQ(editor->markedCells(), (std::set<int>{37, 38}));
    tapControl(editor, "Colours +");
    EXPECT_TRUE(editor->checkMessages().empty()) << "six colours: the gems are in play";
    // Two edits need two undos: the first takes back the sixth colour, the second the whole stroke
    // over both cells, which leads back to the built-in line.
    tapControl(editor, "Undo");
    tapControl(editor, "Undo");
    EXPECT_EQ(session->model.level().toLine(), BuiltinLevels::lineFor(22));
    // One redo restores the stroke but not the sixth colour, so both cells are marked again.
    tapControl(editor, "Redo");
    EXPECT_EQ(editor->markedCells().size(), 2u);
    // Painting outside the board paints nothing.
    tap({1000.0f, 1500.0f});
    EXPECT_TRUE(session->model.canUndo());
}

TEST_F(EditorTest, PlayComesBackToTheEditorWithTheEditKept) {
    EditorLayer* editor = open(22);
    tapControl(editor, "Moves +");
    const std::string line = session->model.level().toLine();
    tapControl(editor, "Play");
    step(1.0f);
    auto* board = mainLayer<PopStagePanel>();
    ASSERT_NE(board, nullptr);
    // The board counts the moves of the edited level although the edit has not been saved.
    EXPECT_EQ(board->getMovesLeft(), 17);
    EXPECT_FALSE(board->keepsResults());
    step(5.0f);
    board->showOptions(nullptr);
    step(0.5f);
    auto* pause = board->childByTag<PauseDialog>(PopStagePanel::kTagPauseDialog);
    ASSERT_NE(pause, nullptr);
    tap(centreOf(pause->getItem(PauseDialog::kTagQuit)));
    step(1.0f);
    EditorLayer* back = EditorLayer::running();
    ASSERT_NE(back, nullptr) << "quitting the level goes back to the editor";
    // The session carries the edit across both scene changes, so the line, the unsaved state and
    // the undo history must all have survived.
    EXPECT_EQ(session->model.level().toLine(), line);
    EXPECT_TRUE(session->model.hasUnsavedChanges());
    EXPECT_TRUE(session->model.canUndo());
}

TEST_F(EditorTest, SaveStoresUnderTheEditorsKeyAndExports) {
    EditorLayer* editor = open(33);
    tapControl(editor, "goal 1 +");
    tapControl(editor, "Save");
    engine::Settings& store = engine::Settings::shared();
    EXPECT_EQ(store.getString(EditorStore::key(33)), session->model.level().toLine());
    // The goal stands in the line as COLLECT:1002,2 and comes back as the vector {1002, 2} when
    // the edit is opened again below.
    EXPECT_NE(session->model.level().toLine().find("COLLECT:1002,2"), std::string::npos);
    // Saving must not write the edited line under the key that belongs to LevelData.
    EXPECT_NE(store.getString(LevelData::configKey(33)), session->model.level().toLine());
    EXPECT_FALSE(session->model.hasUnsavedChanges());
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::path(EditorStore::exportFolder()) / "level-33.map.txt"));
    EXPECT_NE(editor->statusText().find("Saved as EDITED_LEVEL_33"), std::string::npos)
        << editor->statusText();
    // The saved edit is offered by the open panel and opens again.
    tapControl(editor, "Open");
    ASSERT_TRUE(editor->isOpenPanelShown());
    tapControl(editor, "edit 33");
    EXPECT_FALSE(editor->isOpenPanelShown());
    EXPECT_EQ(session->model.level().collect, (std::vector<int>{1002, 2}));
}

TEST_F(EditorTest, LeavingWithUnsavedChangesAsksFirst) {
    EditorLayer* editor = open(1);
    // A true result means that the editor may end at once. With unsaved changes the call returns
    // false and opens the prompt instead.
    EXPECT_TRUE(editor->requestQuit()) << "nothing unsaved: no question";
    tapControl(editor, "brush stone");
    dragCells(editor, 40, 40);
    EXPECT_FALSE(editor->requestQuit());
    EXPECT_TRUE(editor->isPromptOpen());
    tapControl(editor, "Cancel");
    EXPECT_FALSE(editor->isPromptOpen());
    // Neither the calls of requestQuit nor Cancel may have run the quit callback.
    EXPECT_EQ(quits, 0);
    // Opening another level asks too; discarding lets it open.
    tapControl(editor, "Open");
    tapControl(editor, "Open built-in");
    ASSERT_TRUE(editor->isPromptOpen());
    tapControl(editor, "Discard");
    EXPECT_EQ(session->model.level().toLine(), BuiltinLevels::lineFor(1));
    // Makes the level unsaved again, so that the back key has something to ask about.
    dragCells(editor, 40, 40);
    editor->onBackKey();
    ASSERT_TRUE(editor->isPromptOpen());
    tapControl(editor, "Save");
    EXPECT_EQ(quits, 1) << "saved, then ended";
    EXPECT_FALSE(engine::Settings::shared().getString(EditorStore::key(1)).empty());
}

TEST_F(EditorTest, ALineThatDoesNotReadOpensAnEmptyLevel) {
    // The moves are no number, so the line is refused as a whole: even its level number 4 is not
    // taken over, and the result is the blank level 1.
    session = EditorLaunch::open(std::nullopt, std::string("LEVEL:4<>MOVE:many"));
    EXPECT_EQ(session->model.level(), EditedLevel::blank(1));
    EXPECT_FALSE(session->model.hasUnsavedChanges());
}

}  // namespace
