/*
 * Checks the level editor from reading a line to saving the result. An EditedLevel is read from a
 * line and written back directly or by way of a text map; an EditorModel paints on it in strokes
 * that can be undone; EditorStore keeps edits in a settings store or exports them as files. The
 * line text is the usual measure of whether anything was lost. Cells are numbered 0 to 80, nine to
 * a row, with entries by default in 72 to 80 and exits in 0 to 8. The last test reads the figures
 * of a difficulty tool.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/DifficultyEstimate.h"
#include "editor/EditedLevel.h"
#include "editor/EditorModel.h"
#include "editor/EditorStore.h"
#include "engine/Settings.h"
#include "level/BuiltinLevels.h"
#include "level/GridInfo.h"
#include "level/LevelData.h"
#include "level/LevelLineChecker.h"
#include "level/LevelMap.h"

namespace {

// Makes a brush for the middle part of a cell, written as code, colour and magic: piece(1001, 3,
// 3004) paints 1001_3_3004. Codes such as 1000 or 1003 are written alone, without the other two
// numbers.
EditorBrush piece(int code, int colour = 0, int magic = 3001) {
    EditorBrush brush;
    brush.kind = EditorBrush::Kind::PIECE;
    brush.code = code;
    brush.colour = colour;
    brush.magic = magic;
    return brush;
}

// Makes the brushes that are not pieces. Strength counts for covers and ground, direction for
// belts, where 0 takes the belt off.
EditorBrush of(EditorBrush::Kind kind, int code = 0, int strength = 1, char direction = 0) {
    EditorBrush brush;
    brush.kind = kind;
    brush.code = code;
    brush.strength = strength;
    brush.direction = direction;
    return brush;
}

std::string cellText(const EditorModel& model, int hash) {
    // A hole has no cell object, so the pointer is tested before its text is asked for.
    const auto& cell = model.level().cells[hash];
    return cell ? cell->toConfigString() : "hole";
}

TEST(EditedLevel, EveryBuiltInLineComesBackByteForByteThroughTheEditorAndThroughAMap) {
    for (const newLevelInfo& info : BuiltinLevels::table()) {
        EditedLevel level;
        std::string error;
        ASSERT_TRUE(EditedLevel::fromLine(info.text, level, error)) << info.level << ": " << error;
        EXPECT_EQ(level.toLine(), info.text) << "level " << info.level;
        EXPECT_FALSE(level.fill || level.drop) << "the built-in entry and exit cells are the default rows";

        // The second trip goes through the text map, which has to carry everything the line says
        // in another form.
        std::string map;
        ASSERT_TRUE(level.toMap(map, error)) << info.level << ": " << error;
        LevelMap read;
        ASSERT_TRUE(LevelMap::read(map, "edit", read, error)) << error << "\n" << map;
        ASSERT_EQ(read.levels().size(), 1u);
        EXPECT_EQ(read.levels()[0].line, info.text) << "level " << info.level << " through\n" << map;
    }
}

TEST(EditedLevel, GivenEntryCellsAndBeltsSurviveTheLineAndTheMap) {
    EditorModel model(EditedLevel::blank(150));
    model.paintCell(of(EditorBrush::Kind::BELT, 0, 1, 'R'), 10);
    model.paintCell(of(EditorBrush::Kind::BELT, 0, 1, 'U'), 11);
    model.paintCell(of(EditorBrush::Kind::ENTRY), 75);  // off the default top row
    model.paintCell(of(EditorBrush::Kind::GROUND, 4002, 2), 40);
    // A token wider than the map's column: a cross special on ice in wood and iron.
    model.paintCell(piece(1001, 3, 3004), 41);
    model.paintCell(of(EditorBrush::Kind::GROUND, 4002, 1), 41);
    model.paintCell(of(EditorBrush::Kind::COVER, 2004, 2), 41);
    model.paintCell(of(EditorBrush::Kind::COVER, 2003, 1), 41);
    const EditedLevel& level = model.level();
    ASSERT_TRUE(level.fill);
    // Cell 75 was an entry by default, so painting it with the entry brush took it off. The list
    // now differs from the top row and is held explicitly.
    EXPECT_EQ(level.fillCells(), (std::vector<int>{72, 73, 74, 76, 77, 78, 79, 80}));
    const std::string line = level.toLine();
    // Commas separate ground, piece and covers, while several covers are joined by an ampersand.
    // Cell 40 was given ground only and keeps the piece of the blank level.
    EXPECT_NE(line.find("40=4002_2,1001_0_3001;41=4002_1,1001_3_3004,2004_2&2003_1;"), std::string::npos);
    // The exits are written out as well, although they are still the default row.
    EXPECT_EQ(line.substr(line.find("<>FILLFROM:")),
              "<>FILLFROM:72,73,74,76,77,78,79,80<>DROPTO:0,1,2,3,4,5,6,7,8<>BELTS:10=R;11=U");
    // The checker may accept the line or object to its FILLFROM, but no other complaint may come
    // first.
    EXPECT_TRUE(LevelLineChecker::check(line).empty() ||
                LevelLineChecker::check(line).front().find("FILLFROM") != std::string::npos);

    EditedLevel again;
    std::string error;
    ASSERT_TRUE(EditedLevel::fromLine(line, again, error)) << error;
    EXPECT_EQ(again, level);
    std::string map;
    ASSERT_TRUE(level.toMap(map, error)) << error;
    EXPECT_EQ(
        map.substr(0, map.find('\n')),
        "level 150  moves 20  gems 5  stones 0  goal collect  collect 1:20  fill 72,73,74,76,77,78,79,80  "
        "belts 10=R;11=U");
    // The columns are five characters wide, but the token of cell 41 has eight. One blank follows
    // it and the rest of the row moves right; the reader below must still assign each token to its
    // cell.
    EXPECT_NE(map.find("   o    ^2o  ^13+w2i1 o    o"), std::string::npos) << map;
    LevelMap read;
    ASSERT_TRUE(LevelMap::read(map, "edit", read, error)) << error;
    EXPECT_EQ(read.levels()[0].line, line);
}

TEST(EditedLevel, LinesThatDoNotReadAreRefusedWithTheReason) {
    // In the second POSITIONS case 81 is one past the last cell. In the first, piece 1001 lacks
    // the colour and magic that belong to it.
    const std::pair<const char*, const char*> cases[] = {
        {"MOVE:5", "the line has no LEVEL"},
        {"LEVEL:1<>MOVE:x", "MOVE \"x\" is not a number"},
        {"LEVEL:1<>POSITIONS:3=0,1001", "POSITIONS entry \"3=0,1001\" is not hash=cell"},
        {"LEVEL:1<>POSITIONS:81=0,1003", "POSITIONS entry \"81=0,1003\" is not hash=cell"},
        {"LEVEL:1<>BELTS:3=X", "BELTS entry \"3=X\" is not hash=L, R, U or D"},
        {"LEVEL:1<>COLOUR:3", "unknown key \"COLOUR\""},
        {"LEVEL:1<>FILLFROM:1,99", "FILLFROM \"1,99\" is not a list of cells 0..80"},
        {"garbage", "item \"garbage\" is not KEY:value"},
    };
    for (const auto& [line, message] : cases) {
        // The target holds a valid level beforehand, so a reader that fills it in piece by piece
        // before failing would be noticed.
        EditedLevel level = EditedLevel::blank(4);
        const EditedLevel before = level;
        std::string error;
        EXPECT_FALSE(EditedLevel::fromLine(line, level, error)) << line;
        EXPECT_EQ(error, message);
        EXPECT_EQ(level, before) << "a refused line changes nothing";
    }
}

TEST(EditorModel, PaintingSetsPiecesCoversGroundAndHoles) {
    EditorModel model(EditedLevel::blank(1));
    struct Step {
        EditorBrush brush;
        int hash;
        const char* cell;
    };
    // The steps run in order on one model, so the expected text of a row depends on the earlier
    // rows for the same cell. Cell 40, for example, still has cover 2003_1 after its piece is
    // changed, until piece 1000 clears the covers.
    const Step steps[] = {
        {piece(1001, 3, 3004), 40, "0,1001_3_3004"},
        {of(EditorBrush::Kind::COVER, 2004, 3), 40, "0,1001_3_3004,2004_3"},
        {of(EditorBrush::Kind::COVER, 2004, 5), 40, "0,1001_3_3004,2004_5"},  // same kind: new strength
        {of(EditorBrush::Kind::COVER, 2003, 1), 40, "0,1001_3_3004,2004_5&2003_1"},
        {of(EditorBrush::Kind::COVER, 2004, 0), 40, "0,1001_3_3004,2003_1"},  // strength 0 takes it off
        {of(EditorBrush::Kind::GROUND, 4003, 1), 40, "4003_1,1001_3_3004,2003_1"},
        {piece(1001, 2, 3005), 40, "4003_1,1001_0_3005,2003_1"},       // a wild card has no colour
        {piece(1000), 40, "4003_1,1000"},                              // no piece: no covers
        {of(EditorBrush::Kind::COVER, 2005, 2), 41, "0,1005,2005_2"},  // a cookie layer makes a cookie block
        {piece(1003), 41, "0,1003"},                                   // and goes with it
        {of(EditorBrush::Kind::HOLE), 42, "hole"},
        {of(EditorBrush::Kind::GROUND, 4002, 3), 42, "4002_3,1001_0_3001"},  // painting a hole makes a cell
        {piece(1004), 43, "0,1004"},
        {of(EditorBrush::Kind::GROUND, 0), 42, "0,1001_0_3001"},
        {piece(1001, 4), 44, "0,1001_4_3001"},
        {piece(1001, -1, 3003), 44, "0,1001_4_3003"},  // a special keeps the gem's colour
        {of(EditorBrush::Kind::COVER, 2004, 2), 44, "0,1001_4_3003,2004_2"},
        {of(EditorBrush::Kind::COVER, 2003, 2), 44, "0,1001_4_3003,2004_2&2003_2"},
        {of(EditorBrush::Kind::COVER, 0, 0), 44, "0,1001_4_3003"},  // every cover off
    };
    for (const Step& step : steps) {
        model.paintCell(step.brush, step.hash);
        EXPECT_EQ(cellText(model, step.hash), step.cell) << step.brush.name();
    }
}

TEST(EditorModel, AStrokeIsOneUndoStepAndRedoBringsItBack) {
    EditorModel model(EditedLevel::blank(1));
    const EditedLevel blank = model.level();
    EXPECT_FALSE(model.canUndo());
    model.beginStroke(of(EditorBrush::Kind::HOLE));
    // The stroke crosses cell 2 twice, and the cell must stay a hole.
    for (int hash : {0, 1, 2, 3, 2}) model.paint(hash);
    model.endStroke();
    const EditedLevel holes = model.level();
    EXPECT_EQ(cellText(model, 3), "hole");
    model.setMoves(31);
    // The value is clamped from 500 to 99 and still makes a step of its own: the first undo
    // returns to 31, the second to the level before both calls.
    model.setMoves(500);
    EXPECT_EQ(model.level().moves, 99) << "moves are clamped";
    ASSERT_TRUE(model.canUndo());
    model.undo();
    EXPECT_EQ(model.level().moves, 31);
    model.undo();
    EXPECT_EQ(model.level(), holes);
    model.undo();
    EXPECT_EQ(model.level(), blank) << "the whole stroke is undone at once";
    EXPECT_FALSE(model.canUndo());
    // Unsaved means different from the last saved level, not that something was once changed. Back
    // at the blank level there is nothing to save.
    EXPECT_FALSE(model.hasUnsavedChanges());
    model.redo();
    EXPECT_EQ(model.level(), holes);
    EXPECT_TRUE(model.hasUnsavedChanges());
    model.setGems(4);
    EXPECT_FALSE(model.canRedo()) << "a new change drops what could be redone";
    // From here on the level with 4 gems is the saved one, so going back to 5 counts as an unsaved
    // change.
    model.markSaved();
    EXPECT_FALSE(model.hasUnsavedChanges());
    model.undo();
    EXPECT_TRUE(model.hasUnsavedChanges());
    // A stroke that changes nothing leaves no step.
    const int before = static_cast<int>(model.canUndo());
    model.beginStroke(of(EditorBrush::Kind::HOLE));
    // Cell 0 is already a hole from the stroke that redo brought back, so the level stays as it
    // is.
    model.paint(0);
    model.endStroke();
    model.undo();
    EXPECT_EQ(model.level().gems, 5);
    EXPECT_EQ(before, 1);
}

TEST(EditorModel, EntryAndExitStrokesAddOrRemoveAsTheirFirstCellSays) {
    EditorModel model(EditedLevel::blank(1));
    model.beginStroke(of(EditorBrush::Kind::ENTRY));
    for (int hash : {80, 79, 70}) model.paint(hash);  // 80 is an entry: the stroke takes entries off
    model.endStroke();
    EXPECT_EQ(model.level().fillCells(), (std::vector<int>{72, 73, 74, 75, 76, 77, 78}));
    model.beginStroke(of(EditorBrush::Kind::ENTRY));
    // Cell 80 is no longer an entry, so this stroke adds. Cell 70 did not join the list in the
    // first stroke, since that one only took entries off.
    for (int hash : {80, 79}) model.paint(hash);
    model.endStroke();
    EXPECT_FALSE(model.level().fill) << "back to the top row, the list follows the board again";
    model.paintCell(of(EditorBrush::Kind::EXIT), 13);
    EXPECT_EQ(model.level().dropCells(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 13}));
    // Making a cell a hole also takes it out of the exits, so the list cannot name a cell that is
    // gone.
    model.paintCell(of(EditorBrush::Kind::HOLE), 13);
    EXPECT_EQ(model.level().dropCells(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    model.paintCell(of(EditorBrush::Kind::BELT, 0, 1, 'L'), 13);
    EXPECT_TRUE(model.level().belts.empty()) << "no belt on a hole";
    model.paintCell(of(EditorBrush::Kind::BELT, 0, 1, 'L'), 14);
    // A cell holds at most one belt, so the second direction replaces the first.
    model.paintCell(of(EditorBrush::Kind::BELT, 0, 1, 'D'), 14);
    EXPECT_EQ(model.level().belts, (std::map<int, char>{{14, 'D'}}));
    model.paintCell(of(EditorBrush::Kind::BELT, 0, 1, 0), 14);
    EXPECT_TRUE(model.level().belts.empty());
}

TEST(EditorModel, GoalPairsAreSetAddedAndRemoved) {
    EditorModel model(EditedLevel::blank(1));
    model.addGoalPair(1003, 12);
    // The list is flat, a goal followed by its count. This replaces the pair that a blank level
    // starts with, and the count of 0 is raised to 1.
    model.setGoalPair(0, 4, 0);
    EXPECT_EQ(model.level().collect, (std::vector<int>{4, 1, 1003, 12})) << "a count is at least 1";
    // Two pairs are there already, so only two of the five additions fit; the others are ignored.
    for (int i = 0; i < 5; ++i) model.addGoalPair(2, 5);
    EXPECT_EQ(model.level().collect.size(), 8u) << "four pairs at most, as the goal display shows";
    model.removeGoalPair(0);
    model.removeGoalPair(7);  // no such pair
    EXPECT_EQ(model.level().collect, (std::vector<int>{1003, 12, 2, 5, 2, 5}));
    model.setType(3);
    model.setStone(7);
    EXPECT_EQ(model.level().stone, 1);
    EXPECT_NE(model.level().toLine().find("<>STONE:1<>TYPE:3<>COLLECT:1003,12,2,5,2,5<>"), std::string::npos);
    // The three undos take back the stone, the type and the removal of pair 0. The removal of pair
    // 7 changed nothing and so left no step.
    model.undo();
    model.undo();
    model.undo();
    EXPECT_EQ(model.level().collect, (std::vector<int>{4, 1, 1003, 12, 2, 5, 2, 5}));
}

class EditorStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("glint_editor_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files from an earlier run would show up as saved edits, so the folder is emptied before
        // the test as well as after it.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_F(EditorStoreTest, AnEditIsSavedUnderItsOwnKeyAndPlayNeverReadsIt) {
    engine::Settings store((folder / "settings.txt").string());
    // This puts the built-in lines into the store first, so the test can show that saving an edit
    // leaves them alone.
    LevelData::synConfig(store);
    EditedLevel edit;
    std::string error;
    ASSERT_TRUE(EditedLevel::fromLine(BuiltinLevels::lineFor(22), edit, error));
    // The built-in level has 16 moves, so play picking up the edit by mistake would show as 3.
    edit.moves = 3;
    EditorStore::save(store, edit);
    EXPECT_EQ(EditorStore::key(22), "EDITED_LEVEL_22");
    EXPECT_EQ(store.getString("EDITED_LEVEL_22"), edit.toLine());
    EXPECT_EQ(store.getString(LevelData::configKey(22)), BuiltinLevels::lineFor(22))
        << "the game's copy stays";
    EXPECT_EQ(LevelData::createLevelData(22, true)->getMoves(), 16) << "play reads the built-in line";

    EditedLevel beyond = EditedLevel::blank(71);
    EditorStore::save(store, beyond);
    EXPECT_EQ(LevelData::getTotalLevel(), 70) << "an edit of a new level opens no level";

    // A new store on the same file proves that the edits and their list reached the disk.
    engine::Settings reopened((folder / "settings.txt").string());
    EXPECT_EQ(EditorStore::savedLevels(reopened), (std::vector<int>{22, 71}));
    EditedLevel loaded;
    ASSERT_TRUE(EditorStore::load(reopened, 22, loaded));
    EXPECT_EQ(loaded, edit);
}

TEST_F(EditorStoreTest, GarbageInTheStoreIsSkipped) {
    engine::Settings store((folder / "settings.txt").string());
    EditorStore::save(store, EditedLevel::blank(5));
    store.setString("EDITED_LEVEL_9", "LEVEL:9<>MOVE:lots");
    // The list now also names 9, whose line does not read, x, which is no number, and 12, which
    // has no line. Just 5 may remain.
    store.setString("EDITED_LEVELS", store.getString("EDITED_LEVELS") + ",9,x,12");
    EXPECT_EQ(EditorStore::savedLevels(store), (std::vector<int>{5}));
    EditedLevel level;
    EXPECT_FALSE(EditorStore::load(store, 9, level));
    EXPECT_FALSE(EditorStore::load(store, 12, level));
}

TEST_F(EditorStoreTest, ExportWritesTheLineAndTheMap) {
    EditedLevel level;
    std::string error;
    ASSERT_TRUE(EditedLevel::fromLine(BuiltinLevels::lineFor(33), level, error));
    // The edits folder does not exist yet, so the export has to create it.
    ASSERT_TRUE(EditorStore::exportFiles(level, (folder / "edits").string(), error)) << error;
    std::ifstream line(folder / "edits" / "level-33.line");
    std::stringstream text;
    text << line.rdbuf();
    EXPECT_EQ(text.str(), BuiltinLevels::lineFor(33) + "\n");
    LevelMap map;
    ASSERT_TRUE(LevelMap::readFile((folder / "edits" / "level-33.map.txt").string(), map, error)) << error;
    EXPECT_EQ(map.levels().at(0).line, BuiltinLevels::lineFor(33));
    // No folder can be made under /proc, so the export must fail, and its message must name the
    // path.
    EXPECT_FALSE(EditorStore::exportFiles(level, "/proc/no-such-folder/edits", error));
    EXPECT_NE(error.find("/proc/no-such-folder/edits"), std::string::npos) << error;
}

}  // namespace

namespace {

TEST(DifficultyEstimate, ReadsTheToolsFiguresAndRefusesAnythingElse) {
    // The figures agree with each other: 150 wins in 240 games are 0.625, and the star counts 90
    // and 150 add up to 240.
    const std::string answer =
        "{\"seed\": 7, \"gamesPerLevel\": 240, \"levels\": [{\"level\": 22, \"type\": 5, \"moves\": 16, "
        "\"goals\": [1003, 21], \"games\": 240, \"wins\": 150, \"winRate\": 0.6250, \"winLow\": 0.5620, "
        "\"winHigh\": 0.6840, \"stars\": [90, 0, 0, 150], \"meanScore\": 2000.0, \"bestMovesLeft\": 10, "
        "\"rearrangementsPerGame\": 0.130, \"msPerGame\": 40.00, \"unsettled\": 0}]}";
    DifficultyEstimate::Figures figures;
    ASSERT_TRUE(DifficultyEstimate::readFigures(answer, figures));
    EXPECT_EQ(figures.games, 240);
    EXPECT_EQ(figures.wins, 150);
    EXPECT_DOUBLE_EQ(figures.winLow, 0.562);
    EXPECT_EQ(figures.stars, (std::array<int, 4>{90, 0, 0, 150}));
    EXPECT_EQ(figures.bestMovesLeft, 10);
    // The tool calls this figure rearrangementsPerGame, so the reader has to map one name to the
    // other.
    EXPECT_DOUBLE_EQ(figures.shufflesPerGame, 0.13);
    // The refused texts include a level with 0 games, which is well-formed JSON, and the good
    // answer cut in half, which is not.
    for (const std::string& bad :
         {std::string(""), std::string("{}"), std::string("not json"), std::string("{\"levels\": []}"),
          std::string("{\"levels\": [{\"games\": 0, \"wins\": 0, \"stars\": [0,0,0,0]}]}"),
          answer.substr(0, answer.size() / 2)}) {
        EXPECT_FALSE(DifficultyEstimate::readFigures(bad, figures)) << bad;
    }
}

}  // namespace
