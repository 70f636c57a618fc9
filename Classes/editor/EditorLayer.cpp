/*
 * Runs the editor's screen on a session that holds the edit, the chosen brush, the status text and
 * the estimate. A touch either runs the action of the control under it or paints a stroke into the
 * model. Changes to the model are picked up by update(), which compares the model's revision with
 * the one shown and then rebuilds the panels. Clearing a panel also drops its touch areas from
 * controls_, so drawing and touch stay in step. The session is shared, so the layer can go away
 * during play and a new one can take up the same edit.
 */
#include "editor/EditorLayer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Common/FindUtils.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "editor/EditorBoardView.h"
#include "editor/EditorPalette.h"
#include "editor/EditorSession.h"
#include "editor/EditorStore.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "level/BuiltinLevels.h"
#include "level/LevelData.h"
#include "level/LevelLineChecker.h"
#include "level/LevelMap.h"
#include "shell/SceneManager.h"
#include "tools/ScenarioRunner.h"

namespace {

// Distances from the top add up as follows: the top bar ends at 210, the board takes 765.9 (1035 *
// 0.74), the palette starts at 999.9 and the lower panels at 1423.9. Across, the board ends at
// 785.9, and the fields start at 806 and are 254 wide.
constexpr float kWidth = 1080.0f;
constexpr float kMargin = 20.0f;
constexpr float kBoardScale = 0.74f;
constexpr float kBoardSide = 1035.0f * kBoardScale;
constexpr float kTopBar = 210.0f;
constexpr float kFieldsX = 806.0f;
constexpr float kFieldsWidth = kWidth - kFieldsX - kMargin;
constexpr float kRowHeight = 76.0f;
constexpr float kSwatch = 100.0f;
constexpr float kPaletteTop = kTopBar + kBoardSide + 24.0f;
constexpr float kPanelsTop = kPaletteTop + 4 * kSwatch + 24.0f;
constexpr float kCheckWidth = 520.0f;
constexpr float kTextSize = 30.0f;
constexpr float kSmallText = 24.0f;
constexpr float kCaptionText = 19.0f;
constexpr int kMaxMessages = 9;
constexpr int kMaxOpenItems = 12;
// Time without an edit before the estimate restarts: a drag across the board is one estimate.
constexpr double kEstimateDelay = 0.3;

constexpr int kZBackground = 0;
constexpr int kZBoard = 1;
constexpr int kZPanels = 2;
constexpr int kZOverlay = 10;

constexpr engine::Color4B kButtonColour{88, 52, 150, 235};
constexpr engine::Color4B kPanelColour{40, 24, 80, 200};
constexpr engine::Color4B kSelectedColour{255, 213, 100, 255};
constexpr engine::Color4B kDimmerColour{0, 0, 0, 150};
constexpr engine::Color3B kGood{150, 255, 150};
constexpr engine::Color3B kBad{255, 150, 140};
constexpr engine::Color3B kTitleColour{255, 213, 100};

// The codes a goal pair can name, in the order a tap on its icon goes through them.
const int kGoalCodes[] = {1, 2, 3, 4, 5, 6, 1002, 1003, 1004, 1005, 4003, 4002, 3002, 3003, 3004, 3005};

// The last code wraps to the first, so 3005 is followed by 1. A code missing from the table also
// goes to 1, which lets a tap replace any odd code read from a line.
int nextGoalCode(int code) {
    const int count = static_cast<int>(sizeof kGoalCodes / sizeof kGoalCodes[0]);
    for (int i = 0; i < count; ++i) {
        if (kGoalCodes[i] == code) return kGoalCodes[(i + 1) % count];
    }
    return kGoalCodes[0];
}

// Goal counts move by one up to ten, then by five.
int countUp(int count) {
    return count < 10 ? count + 1 : count + 5;
}
// Ten already steps down by one, so this retraces countUp(): 9, 10, 15 and back 15, 10, 9. No
// lower limit is applied here; 1 gives 0.
int countDown(int count) {
    return count <= 10 ? count - 1 : count - 5;
}

float top() {
    return Utils::getDisplayHeight();
}

std::string percent(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", value * 100.0);
    return text;
}

bool anyCell(const EditedLevel& level) {
    return std::any_of(level.cells.begin(), level.cells.end(),
                       [](const auto& cell) { return cell.has_value(); });
}

// A picture of a brush for its palette swatch (nullptr for the ones shown by their caption alone).
engine::Ref<engine::Sprite> swatchPicture(const EditorBrush& brush) {
    using Kind = EditorBrush::Kind;
    switch (brush.kind) {
        case Kind::PIECE:
            if (brush.code == 1001) {
                if (brush.magic != 3001) return FindUtils::getGem(brush.magic);
                if (brush.colour > 0) return FindUtils::getGem(brush.colour);
                return nullptr;  // drawn as the board draws a gem of any colour
            }
            if (brush.code >= 1002) return FindUtils::getGem(brush.code);
            return nullptr;
        case Kind::COVER:
            return brush.code ? FindUtils::getGem(brush.code, brush.strength) : nullptr;
        case Kind::GROUND:
            return brush.code ? FindUtils::getGem(brush.code, brush.strength) : nullptr;
        case Kind::ENTRY:
        case Kind::EXIT:
        case Kind::BELT: {
            if (brush.kind == Kind::BELT && !brush.direction) return nullptr;
            auto arrow = FindUtils::getArrowDown();
            const float degrees = brush.direction == 'L'   ? 90.0f
                                  : brush.direction == 'U' ? 180.0f
                                  : brush.direction == 'R' ? 270.0f
                                                           : 0.0f;
            arrow->setRotation(degrees);
            if (brush.kind == Kind::ENTRY) arrow->setColor({120, 255, 140});
            if (brush.kind == Kind::EXIT) arrow->setColor({120, 200, 255});
            if (brush.kind == Kind::BELT) arrow->setColor({255, 220, 90});
            return arrow;
        }
        case Kind::HOLE:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

EditorLayer::EditorLayer(std::shared_ptr<EditorSession> session) : session_(std::move(session)) {}

// build() runs once the layer is complete and held by a Ref, since it hands out weak references to
// it.
engine::Ref<engine::Scene> EditorLayer::scene(std::shared_ptr<EditorSession> session) {
    auto scene = engine::Scene::create();
    engine::Ref<EditorLayer> layer(new EditorLayer(std::move(session)));
    layer->autorelease();
    layer->build();
    scene->addChild(layer, 0, SceneManager::kTagMainLayer);
    return scene;
}

// Finds the layer by the tag that scene() gave it. Null tells the callers in the launcher that
// another scene, such as a play, is on the screen.
EditorLayer* EditorLayer::running() {
    engine::Scene* scene = engine::Director::shared().runningScene();
    return scene ? scene->childByTag<EditorLayer>(SceneManager::kTagMainLayer) : nullptr;
}

// Creates the fixed parts once, in an order the refresh calls at the end depend on: they write
// into board_, the panels, title_ and status_, so all of these have to exist first.
void EditorLayer::build() {
    const float W = Utils::getDisplayWidth();
    const float H = top();
    setContentSize({W, H});

    auto background = FindUtils::getBg();
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition({W / 2, H / 2});
    addChild(background, kZBackground);

    title_ = addText(this, "", {kMargin, H - 55.0f}, 46.0f);
    title_->setColor(kTitleColour);
    const char* buttons[] = {"Open", "Save", "Play", "Undo", "Redo"};
    for (int i = 0; i < 5; ++i) {
        const std::string text = buttons[i];
        // One action serves all five buttons and tells them apart by caption, so a changed caption
        // has to change here too. Centres run from 110 to 910 in steps of 200. Undo and redo leave
        // the drawing to update().
        addButton(this, text, {110.0f + static_cast<float>(i) * 200.0f, H - 145.0f}, {180.0f, 80.0f},
                  [this, text] {
                      SoundUtils::playClick();
                      if (text == "Open") showOpenPanel();
                      if (text == "Save") save();
                      if (text == "Play") play();
                      if (text == "Undo") session_->model.undo();
                      if (text == "Redo") session_->model.redo();
                  });
    }

    auto board = EditorBoardView::create();
    board->setScale(kBoardScale);
    board->setPosition({kMargin, H - kTopBar - kBoardSide});
    addChild(board, kZBoard);
    board_ = board.get();

    auto panel = [this](float x, float y, float w, float h) {
        auto node = engine::LayerColor::create(kPanelColour, w, h);
        node->setPosition({x, y});
        addChild(node, kZPanels);
        return node.get();
    };
    fields_ = panel(kFieldsX, H - kTopBar - kBoardSide, kFieldsWidth, kBoardSide);
    palette_ = panel(kMargin, H - kPaletteTop - 4 * kSwatch, W - 2 * kMargin, 4 * kSwatch);
    // What is left between the palette and a strip of 70 for the status line: a display 1920 high
    // gives 426.1.
    const float panelsHeight = H - kPanelsTop - 70.0f;
    check_ = panel(kMargin, 70.0f, kCheckWidth, panelsHeight);
    difficulty_ = panel(2 * kMargin + kCheckWidth, 70.0f, W - 3 * kMargin - kCheckWidth, panelsHeight);
    status_ = addText(this, "", {kMargin, 8.0f}, kCaptionText + 1.0f, {0.0f, 0.0f}, W - 2 * kMargin);

    auto overlay = engine::Node::create();
    overlay->setContentSize({W, H});
    addChild(overlay, kZOverlay);
    overlayLayer_ = overlay.get();

    touchListener_ = engine::TouchListener::create();
    touchListener_->setSwallowTouches(true);
    // The callbacks hold the layer weakly, so one that arrives after the layer is gone does
    // nothing.
    engine::Weak<EditorLayer> self(this);
    touchListener_->onBegan = [self](const engine::Touch& touch) {
        EditorLayer* layer = self.get();
        return layer && layer->onTouchBegan(touch);
    };
    touchListener_->onMoved = [self](const engine::Touch& touch) {
        if (EditorLayer* layer = self.get()) layer->onTouchMoved(touch);
    };
    touchListener_->onEnded = [self](const engine::Touch& touch) {
        if (EditorLayer* layer = self.get()) layer->onTouchEnded(touch);
    };
    // A cancelled touch must close its stroke as well; otherwise painting_ would stay set and hold
    // back the estimate.
    touchListener_->onCancelled = touchListener_->onEnded;
    addTouchListener(touchListener_);

    scheduleEveryFrame("editor", [self](float dt) {
        if (EditorLayer* layer = self.get()) layer->update(dt);
    });
    refreshPalette();
    refresh();
    if (session_->quitAsked) {
        // Cleared before asking, so the question comes up once and not again in the next scene.
        session_->quitAsked = false;
        requestQuit();
    }
}

void EditorLayer::update(float dt) {
    if (session_->model.revision() != shownRevision_) refresh();
    DifficultyEstimate& estimate = session_->estimate;
    const std::string line = session_->model.level().toLine();
    sinceChange_ += dt;
    // The text is compared, not the revision, so an edit undone within the delay starts no new
    // run. A stroke in progress also holds the run back until the finger lifts.
    if (session_->estimates && line != estimatedLine_ && sinceChange_ >= kEstimateDelay && !painting_) {
        // Noted before the start, so the following frames do not start it again.
        estimatedLine_ = line;
        if (anyCell(session_->model.level())) {
            estimate.start(line);
        } else {
            estimate.stop();
        }
    }
    estimate.poll(session_->waitForEstimates);
    // Results can come in without an edit, so this panel follows a revision of its own.
    if (estimate.revision() != shownEstimate_) refreshDifficulty();
}

void EditorLayer::refresh() {
    if (shownRevision_ != session_->model.revision()) sinceChange_ = 0.0;
    shownRevision_ = session_->model.revision();
    // The check goes first because it fills marked_, which refreshBoard() passes to the view.
    refreshCheck();
    refreshBoard();
    refreshFields();
    refreshDifficulty();
    refreshStatus();
}

void EditorLayer::refreshBoard() {
    board_->show(session_->model.level(), marked_);
}

void EditorLayer::refreshCheck() {
    const std::string line = session_->model.level().toLine();
    checkMessages_ = LevelLineChecker::check(line);
    marked_.clear();
    for (const std::string& message : checkMessages_) {
        for (int hash : LevelLineChecker::cellsNamedIn(message)) marked_.insert(hash);
    }
    clearControls(check_);
    const float h = check_->contentSize().height;
    addText(check_, "Check", {16.0f, h - 30.0f}, kTextSize)->setColor(kTitleColour);
    if (checkMessages_.empty()) {
        addText(check_, "No problems: the level keeps every rule of the built-in levels.", {16.0f, h - 70.0f},
                kSmallText, {0.0f, 1.0f}, kCheckWidth - 32.0f)
            ->setColor(kGood);
        return;
    }
    float y = h - 62.0f;
    const int shown = std::min<int>(kMaxMessages, static_cast<int>(checkMessages_.size()));
    for (int i = 0; i < shown && y > 40.0f; ++i) {
        engine::Label* text = addText(check_, checkMessages_[i], {16.0f, y}, kSmallText - 2.0f, {0.0f, 1.0f},
                                      kCheckWidth - 32.0f);
        text->setColor(kBad);
        // Wrapped messages differ in height, so each one moves the next by its own height plus 8.
        y -= text->contentSize().height + 8.0f;
    }
    if (static_cast<int>(checkMessages_.size()) > shown || y <= 40.0f) {
        // The total counts the messages shown above too, so 12 problems read "... 12 problems in
        // all".
        addText(check_, "... " + std::to_string(checkMessages_.size()) + " problems in all", {16.0f, 24.0f},
                kSmallText - 2.0f);
    }
}

void EditorLayer::refreshFields() {
    clearControls(fields_);
    EditorModel* model = &session_->model;
    const EditedLevel& level = model->level();
    const float w = kFieldsWidth;
    float y = fields_->contentSize().height - kRowHeight / 2 - 6.0f;
    const engine::Size small{48.0f, 56.0f};
    // Adds one row and moves y down for the next. The buttons carry the value that was drawn: with
    // 20 moves, + calls the setter with 21, and the redraw after the change gives it 22 next time.
    // No range is checked here; the value goes to the model as it is.
    auto stepper = [&](const std::string& name, int value, std::function<void(int)> set) {
        addText(fields_, name + " " + std::to_string(value), {12.0f, y}, kSmallText + 2.0f);
        // The id has the field's name in it, as a bare "-" would match every row in
        // controlCentre().
        addButton(
            fields_, "-", {w - 86.0f, y}, small, [set, value] { set(value - 1); }, false, name + " -");
        addButton(
            fields_, "+", {w - 32.0f, y}, small, [set, value] { set(value + 1); }, false, name + " +");
        y -= kRowHeight;
    };
    stepper("Level", level.level, [model](int v) { model->setLevelNumber(v); });
    stepper("Moves", level.moves, [model](int v) { model->setMoves(v); });
    stepper("Colours", level.gems, [model](int v) { model->setGems(v); });
    const int stone = level.stone;
    addButton(fields_, stone ? "Stones: on" : "Stones: off", {w / 2, y}, {w - 20.0f, 60.0f},
              [model, stone] { model->setStone(stone ? 0 : 1); });
    y -= kRowHeight;
    const char* goal = LevelMap::goalName(level.type);
    const int type = level.type;
    // Steps through types 0 to 6 and wraps back to 0. A type without a name is shown as a question
    // mark.
    addButton(fields_, std::string("Goal: ") + (*goal ? goal : "?"), {w / 2, y}, {w - 20.0f, 60.0f},
              [model, type] { model->setType((type + 1) % 7); });
    y -= kRowHeight;
    addText(fields_, "Goal pairs", {12.0f, y}, kSmallText)->setColor(kTitleColour);
    y -= kRowHeight * 0.8f;
    if (level.type != 0 && level.type != 4) {
        // These goals are counted from the board; the goal pairs are kept in the line but not played.
        LevelData record;
        record.parseLineQuietly(level.toLine());
        // Two entries mean a goal was counted, with the amount in the second; any other size is
        // shown as no goal.
        const std::vector<int> counted = record.getCollectionInfo();
        const std::string text =
            counted.size() == 2 ? "played: " + std::to_string(counted[1]) + " counted" : "played: no goal";
        addText(fields_, text, {12.0f, y}, kSmallText - 4.0f, {0.0f, 0.5f}, w - 20.0f);
        y -= kRowHeight * 0.6f;
    }
    // collect is a flat list of code and count in turn: 3, 20, 1002, 5 holds two pairs, 3 with 20
    // and 1002 with 5. An odd value at the end is ignored.
    const int pairs = static_cast<int>(level.collect.size() / 2);
    for (int pair = 0; pair < pairs; ++pair) {
        const int code = level.collect[2 * pair];
        const int count = level.collect[2 * pair + 1];
        auto icon = FindUtils::getGem(code);
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setPosition({32.0f, y});
        if (icon->contentSize().width > 0) icon->setScale(50.0f / icon->contentSize().width);
        fields_->addChild(icon, 1);
        // The icon is a touch area without a button behind it. controls_ works in the layer's
        // coordinates, so the panel's position is added by hand. A tap changes the code and keeps
        // the count.
        controls_.push_back(
            {engine::Rect{fields_->positionX() + 10.0f, fields_->positionY() + y - 30.0f, 60.0f, 60.0f},
             "goal " + std::to_string(pair + 1),
             [model, pair, code, count] { model->setGoalPair(pair, nextGoalCode(code), count); }, fields_});
        addText(fields_, std::to_string(count), {62.0f, y}, kSmallText);
        const std::string name = "goal " + std::to_string(pair + 1);
        addButton(
            fields_, "-", {w - 120.0f, y}, {42.0f, 56.0f},
            [model, pair, code, count] { model->setGoalPair(pair, code, countDown(count)); }, false,
            name + " -");
        addButton(
            fields_, "+", {w - 72.0f, y}, {42.0f, 56.0f},
            [model, pair, code, count] { model->setGoalPair(pair, code, countUp(count)); }, false,
            name + " +");
        addButton(
            fields_, "x", {w - 32.0f, y}, {44.0f, 56.0f}, [model, pair] { model->removeGoalPair(pair); },
            false, name + " x");
        y -= kRowHeight;
    }
    // The button goes away at four pairs, and a new pair starts as code 1 with a count of 10.
    if (pairs < 4)
        addButton(fields_, "Add pair", {w / 2, y}, {w - 20.0f, 56.0f},
                  [model] { model->addGoalPair(1, 10); });

    title_->setString("Level editor: level " + std::to_string(level.level) +
                      (model->hasUnsavedChanges() ? " (unsaved)" : ""));
}

void EditorLayer::refreshPalette() {
    clearControls(palette_);
    const auto& entries = EditorPalette::entries();
    const float h = palette_->contentSize().height;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entries fill row by row. Centres are 104 apart across and 100 down, so the second swatch
        // of a row has its centre at 154.
        const int column = static_cast<int>(i) % EditorPalette::kColumns;
        const int row = static_cast<int>(i) / EditorPalette::kColumns;
        const engine::Vec2 centre{kSwatch / 2 + static_cast<float>(column) * (kSwatch + 4.0f),
                                  h - kSwatch / 2 - static_cast<float>(row) * kSwatch};
        if (static_cast<int>(i) == session_->brushIndex) {
            auto selected = engine::LayerColor::create(kSelectedColour, kSwatch - 4.0f, kSwatch - 4.0f);
            selected->setPosition({centre.x - kSwatch / 2 + 2.0f, centre.y - kSwatch / 2 + 2.0f});
            selected->setOpacity(140);
            palette_->addChild(selected, 0);
        }
        const EditorBrush& brush = entries[i].brush;
        if (brush.kind == EditorBrush::Kind::PIECE && brush.code == 1001 && brush.colour == 0 &&
            brush.magic == 3001) {
            auto gem = EditorBoardView::anyColourGem(62.0f);
            gem->setPosition({centre.x, centre.y + 10.0f});
            palette_->addChild(gem, 1);
        } else if (auto picture = swatchPicture(brush)) {
            picture->setAnchorPoint({0.5f, 0.5f});
            picture->setPosition({centre.x, centre.y + 10.0f});
            // This is the longer of the two sides, so a tall picture also fits into 62 units: 100
            // by 124 is scaled by 0.5.
            const float width = std::max(picture->contentSize().width, picture->contentSize().height);
            if (width > 0) picture->setScale(62.0f / width);
            palette_->addChild(picture, 1);
        }
        addText(palette_, entries[i].caption, {centre.x, centre.y - 36.0f}, kCaptionText, {0.5f, 0.5f});
        const int index = static_cast<int>(i);
        controls_.push_back({engine::Rect{palette_->positionX() + centre.x - kSwatch / 2,
                                          palette_->positionY() + centre.y - kSwatch / 2, kSwatch, kSwatch},
                             "brush " + entries[i].caption,
                             [this, index] {
                                 session_->brushIndex = index;
                                 refreshPalette();
                             },
                             palette_});
    }
}

// Writes the estimate as text lines first and then draws them, which lets difficultyText() return
// exactly what the panel shows. refresh() calls it after an edit too, so the note about an earlier
// edit appears as soon as the level differs from the estimated one.
void EditorLayer::refreshDifficulty() {
    const DifficultyEstimate& estimate = session_->estimate;
    shownEstimate_ = estimate.revision();
    difficultyLines_.clear();
    const bool current = estimate.line() == session_->model.level().toLine();
    const DifficultyEstimate::Figures& f = estimate.figures();
    auto figureLines = [&] {
        difficultyLines_.push_back("win rate " + percent(f.winRate) + " % (95 %: " + percent(f.winLow) + "-" +
                                   percent(f.winHigh) + ")");
        difficultyLines_.push_back(std::to_string(f.wins) + " wins in " + std::to_string(f.games) + " games");
        difficultyLines_.push_back("stars 0/1/2/3: " + std::to_string(f.stars[0]) + "/" +
                                   std::to_string(f.stars[1]) + "/" + std::to_string(f.stars[2]) + "/" +
                                   std::to_string(f.stars[3]));
        difficultyLines_.push_back(f.bestMovesLeft < 0
                                       ? "moves left: no win"
                                       : "moves left, best 5 %: " + std::to_string(f.bestMovesLeft));
        char shuffles[64];
        std::snprintf(shuffles, sizeof shuffles, "shuffles per game: %.2f", f.shufflesPerGame);
        difficultyLines_.push_back(shuffles);
    };
    switch (estimate.state()) {
        case DifficultyEstimate::State::IDLE:
            difficultyLines_.push_back(anyCell(session_->model.level()) ? "waiting for the edit to settle"
                                                                        : "no board to play");
            break;
        case DifficultyEstimate::State::RUNNING:
            difficultyLines_.push_back("the bot is playing " + std::to_string(DifficultyEstimate::kGames) +
                                       " games...");
            // The last figures stay in sight until the new ones come.
            if (f.games > 0) {
                figureLines();
                difficultyLines_.push_back("(for an earlier edit)");
            }
            break;
        case DifficultyEstimate::State::FAILED:
            difficultyLines_.push_back("no estimate: " + estimate.problem());
            break;
        case DifficultyEstimate::State::READY: {
            figureLines();
            char took[64];
            // The wait before the run is added to the time of the run itself: 1.2 s of play reads
            // as 1.5 s.
            std::snprintf(took, sizeof took, "ready %.1f s after the edit", f.seconds + kEstimateDelay);
            difficultyLines_.push_back(current ? took : "(for an earlier edit)");
            break;
        }
    }
    clearControls(difficulty_);
    const float h = difficulty_->contentSize().height;
    addText(difficulty_, "Difficulty", {16.0f, h - 30.0f}, kTextSize)->setColor(kTitleColour);
    float y = h - 76.0f;
    for (const std::string& line : difficultyLines_) {
        addText(difficulty_, line, {16.0f, y}, kSmallText, {0.0f, 0.5f},
                difficulty_->contentSize().width - 32.0f);
        y -= 44.0f;
    }
}

std::string EditorLayer::difficultyText() const {
    std::string text;
    for (const std::string& line : difficultyLines_) text += line + "\n";
    return text;
}

const std::string& EditorLayer::statusText() const {
    return session_->status;
}

void EditorLayer::refreshStatus() {
    status_->setString(session_->status);
}

void EditorLayer::setStatus(const std::string& text) {
    // The text is kept in the session, so a new layer, for instance after a play, shows the last
    // status again.
    session_->status = text;
    engine::log("EDITOR: %s", text.c_str());
    refreshStatus();
}

// The parent owns the label; the returned pointer is good until that parent is cleared. A
// horizontal anchor of exactly 0.5 also centres the lines of the text. Depth 2 keeps it over the
// button backs at 1.
engine::Label* EditorLayer::addText(engine::Node* parent, const std::string& text, const engine::Vec2& at,
                                    float size, const engine::Vec2& anchor, float wrap) {
    auto label =
        engine::Label::createWithTTF(text, Utils::getFontEmbed(), size, wrap,
                                     anchor.x == 0.5f ? engine::TextAlign::Center : engine::TextAlign::Left);
    FindUtils::addStrokeForLabel(label.get());
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label, 2);
    return label.get();
}

// Draws a back and a caption and registers the touch area. The rectangle goes through world space
// into the layer's coordinates, so the parent must already hang in the layer at its final
// position. Inside the fields panel at 806, a corner at 10 becomes 816. The size is taken over
// unchanged, which holds while the parents are not scaled.
void EditorLayer::addButton(engine::Node* parent, const std::string& text, const engine::Vec2& centre,
                            const engine::Size& size, std::function<void()> action, bool overlay,
                            const std::string& id) {
    auto back = engine::LayerColor::create(kButtonColour, size.width, size.height);
    back->setPosition({centre.x - size.width / 2, centre.y - size.height / 2});
    parent->addChild(back, 1);
    addText(parent, text, centre, size.height < 70.0f ? kSmallText + 2.0f : kTextSize, {0.5f, 0.5f});
    const engine::Vec2 corner =
        parent->convertToWorldSpace({centre.x - size.width / 2, centre.y - size.height / 2});
    const engine::Vec2 local = convertToNodeSpace(corner);
    controls_.push_back({engine::Rect{local.x, local.y, size.width, size.height}, id.empty() ? text : id,
                         std::move(action), parent, overlay});
}

// Nodes and touch areas go together. A touch area left behind would still react where nothing is
// drawn any more, and one with the old action would be found before the new one.
void EditorLayer::clearControls(engine::Node* parent) {
    controls_.erase(std::remove_if(controls_.begin(), controls_.end(),
                                   [parent](const Control& c) { return c.owner == parent; }),
                    controls_.end());
    parent->removeAllChildren(true);
}

// Splits the hash into row and column: 40 is row 4, column 4, the middle of the board. The result
// is a world point, as hashAt() takes.
engine::Vec2 EditorLayer::cellCentre(int hash) const {
    return board_->convertToWorldSpace(FindUtils::getBlockPosition(hash / 9, hash % 9));
}

// Finds only a control that a touch could reach now: those of the overlay while one is open, the
// others otherwise. The first match wins, and (-1, -1) stands for none.
engine::Vec2 EditorLayer::controlCentre(const std::string& text) const {
    for (const Control& control : controls_) {
        if (control.text == text && control.overlay == (overlay_ != Overlay::NONE)) {
            return convertToWorldSpace({control.rect.origin.x + control.rect.size.width / 2,
                                        control.rect.origin.y + control.rect.size.height / 2});
        }
    }
    return {-1.0f, -1.0f};
}

bool EditorLayer::onTouchBegan(const engine::Touch& touch) {
    const engine::Vec2 point = convertToNodeSpace(touch.location());
    const bool overlay = overlay_ != Overlay::NONE;
    // Copies: an action may redraw the panel that holds it.
    const std::vector<Control> controls = controls_;
    for (const Control& control : controls) {
        // An open overlay blocks the controls below it, and its own buttons need overlay set to be
        // found.
        if (control.overlay != overlay || !control.rect.containsPoint(point)) continue;
        control.action();
        return true;
    }
    if (overlay) return true;  // a panel over the editor takes every touch
    const int hash = board_->hashAt(touch.location());
    // The touch is taken but no stroke begins, so dragging on to the board from outside paints
    // nothing.
    if (hash < 0) return true;
    painting_ = true;
    // The stroke is opened before its first cell is painted; painting at once makes a tap without
    // movement count. brushIndex has to be a valid position in the palette's entries.
    session_->model.beginStroke(
        EditorPalette::entries()[static_cast<std::size_t>(session_->brushIndex)].brush);
    session_->model.paint(hash);
    return true;
}

void EditorLayer::onTouchMoved(const engine::Touch& touch) {
    if (!painting_) return;
    const int hash = board_->hashAt(touch.location());
    // A point off the board is passed over, and the stroke goes on if the finger comes back.
    if (hash >= 0) session_->model.paint(hash);
}

// Paints the last point before it closes the stroke. After a tap on a button painting_ is not set,
// and nothing happens.
void EditorLayer::onTouchEnded(const engine::Touch& touch) {
    onTouchMoved(touch);
    if (!painting_) return;
    painting_ = false;
    session_->model.endStroke();
}

// Stores the edit in the settings first and marks it saved; the files come second. If the export
// fails, the edit still counts as saved and the status tells the reason. The refresh takes the
// unsaved mark out of the title.
void EditorLayer::save() {
    const EditedLevel& level = session_->model.level();
    EditorStore::save(engine::Settings::shared(), level);
    session_->model.markSaved();
    std::string error;
    const std::string folder = EditorStore::exportFolder();
    if (EditorStore::exportFiles(level, folder, error)) {
        setStatus("Saved as " + EditorStore::key(level.level) + "; exported level-" +
                  std::to_string(level.level) + ".line and .map.txt to " + folder);
    } else {
        setStatus("Saved as " + EditorStore::key(level.level) + "; export failed: " + error);
    }
    refresh();
}

void EditorLayer::play() {
    if (!anyCell(session_->model.level())) {
        setStatus("Nothing to play: the board has no cell");
        return;
    }
    // The callback outlives this layer, which leaves with its scene, so it holds the session and
    // not the layer.
    std::shared_ptr<EditorSession> session = session_;
    session_->estimate.stop();
    setStatus("Playing level " + std::to_string(session_->model.level().level));
    SceneManager::showGameBoardWithLine(session_->model.level().toLine(), [session] {
        engine::Director::shared().replaceScene(EditorLayer::scene(session), SceneManager::kFadeTime);
    });
}

// Also forgets the action waiting for the prompt, so cancelling drops it.
void EditorLayer::closeOverlay() {
    overlay_ = Overlay::NONE;
    afterPrompt_ = nullptr;
    clearControls(overlayLayer_);
}

// Runs the action at once if nothing is unsaved. Otherwise the action waits in afterPrompt_ until
// a button is tapped: Save and Discard run it, Cancel drops it.
void EditorLayer::whenSaved(std::function<void()> then) {
    if (!session_->model.hasUnsavedChanges()) {
        then();
        return;
    }
    clearControls(overlayLayer_);
    overlay_ = Overlay::PROMPT;
    afterPrompt_ = std::move(then);
    const float W = Utils::getDisplayWidth();
    const float H = top();
    auto dimmer = engine::LayerColor::create(kDimmerColour, W, H);
    overlayLayer_->addChild(dimmer, 0);
    auto panel = FindUtils::getDialogSmall();
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setPosition({W / 2, H / 2});
    if (panel->contentSize().width > 0) panel->setScale(900.0f / panel->contentSize().width);
    overlayLayer_->addChild(panel, 1);
    addText(overlayLayer_, "Level " + std::to_string(session_->model.level().level) + " has unsaved changes.",
            {W / 2, H / 2 + 120.0f}, 40.0f, {0.5f, 0.5f}, 760.0f);
    auto run = [this](bool saveFirst) {
        // Copied first, since closeOverlay() empties afterPrompt_.
        std::function<void()> then = afterPrompt_;
        closeOverlay();
        if (saveFirst) save();
        session_->model.markSaved();  // discarding: what is left behind is let go on purpose
        if (then) then();
    };
    addButton(
        overlayLayer_, "Save", {W / 2 - 260.0f, H / 2 - 60.0f}, {220.0f, 90.0f}, [run] { run(true); }, true);
    addButton(
        overlayLayer_, "Discard", {W / 2, H / 2 - 60.0f}, {220.0f, 90.0f}, [run] { run(false); }, true);
    addButton(
        overlayLayer_, "Cancel", {W / 2 + 260.0f, H / 2 - 60.0f}, {220.0f, 90.0f}, [this] { closeOverlay(); },
        true);
}

void EditorLayer::openLine(const std::string& line, const std::string& from) {
    EditedLevel level;
    std::string error;
    // The line is read into a separate level, so a failure leaves the current edit untouched.
    if (!EditedLevel::fromLine(line, level, error)) {
        setStatus(from + " does not read: " + error + "; the edit stays as it was");
        return;
    }
    session_->model.open(level);
    // Forgetting the last estimated line makes a new estimate run even if the opened level has the
    // same text.
    estimatedLine_.clear();
    setStatus("Opened " + from);
    refresh();
}

void EditorLayer::showOpenPanel() {
    clearControls(overlayLayer_);
    overlay_ = Overlay::OPEN;
    const float W = Utils::getDisplayWidth();
    const float H = top();
    auto dimmer = engine::LayerColor::create(kDimmerColour, W, H);
    overlayLayer_->addChild(dimmer, 0);
    auto panel = engine::LayerColor::create(kPanelColour, W - 80.0f, H - 400.0f);
    panel->setPosition({40.0f, 200.0f});
    panel->setOpacity(250);
    overlayLayer_->addChild(panel, 1);
    float y = H - 260.0f;
    addText(overlayLayer_, "Open", {80.0f, y}, 48.0f)->setColor(kTitleColour);
    addButton(
        overlayLayer_, "Close", {W - 180.0f, y}, {200.0f, 80.0f}, [this] { closeOverlay(); }, true);
    y -= 110.0f;
    openLevel_ = std::clamp(openLevel_, 1, BuiltinLevels::kLevelCount);
    addText(overlayLayer_, "Built-in level " + std::to_string(openLevel_), {80.0f, y}, kTextSize + 4.0f);
    // Each step redraws the whole panel. The range stops it at both ends: from 5, -10 gives 1.
    auto step = [this](int by) {
        openLevel_ = std::clamp(openLevel_ + by, 1, BuiltinLevels::kLevelCount);
        showOpenPanel();
    };
    addButton(
        overlayLayer_, "-10", {500.0f, y}, {90.0f, 70.0f}, [step] { step(-10); }, true);
    addButton(
        overlayLayer_, "-1", {600.0f, y}, {90.0f, 70.0f}, [step] { step(-1); }, true);
    addButton(
        overlayLayer_, "+1", {700.0f, y}, {90.0f, 70.0f}, [step] { step(1); }, true);
    addButton(
        overlayLayer_, "+10", {800.0f, y}, {90.0f, 70.0f}, [step] { step(10); }, true);
    addButton(
        overlayLayer_, "Open built-in", {W - 180.0f, y}, {200.0f, 70.0f},
        [this] {
            // The number is copied and the panel closed before whenSaved(), which may put its
            // prompt on the same overlay layer; closing afterwards would wipe out the prompt and
            // the waiting action. The other open buttons keep this order.
            const int level = openLevel_;
            closeOverlay();
            whenSaved([this, level] {
                openLine(BuiltinLevels::lineFor(level), "built-in level " + std::to_string(level));
            });
        },
        true);
    y -= 100.0f;
    addButton(
        overlayLayer_, "New empty level", {260.0f, y}, {400.0f, 70.0f},
        [this] {
            closeOverlay();
            whenSaved([this] {
                openLine(EditedLevel::blank(session_->model.level().level).toLine(), "an empty level");
            });
        },
        true);
    y -= 100.0f;
    addText(overlayLayer_, "Saved edits", {80.0f, y}, kTextSize)->setColor(kTitleColour);
    y -= 70.0f;
    const std::vector<int> saved = EditorStore::savedLevels(engine::Settings::shared());
    if (saved.empty()) addText(overlayLayer_, "none yet", {80.0f, y}, kSmallText);
    // At most twelve edits in rows of six: index 7 lands at x 300 in the second row.
    for (std::size_t i = 0; i < saved.size() && i < static_cast<std::size_t>(kMaxOpenItems); ++i) {
        const int level = saved[i];
        const float x = 140.0f + static_cast<float>(i % 6) * 160.0f;
        addButton(
            overlayLayer_, "edit " + std::to_string(level), {x, y - static_cast<float>(i / 6) * 80.0f},
            {150.0f, 66.0f},
            [this, level] {
                closeOverlay();
                whenSaved([this, level] {
                    EditedLevel edit;
                    if (EditorStore::load(engine::Settings::shared(), level, edit)) {
                        openLine(edit.toLine(), "the saved edit of level " + std::to_string(level));
                    } else {
                        setStatus("The saved edit of level " + std::to_string(level) + " does not read");
                    }
                });
            },
            true);
    }
    y -= 180.0f;
    const std::string folder = EditorStore::exportFolder();
    addText(overlayLayer_, "Files in " + folder, {80.0f, y}, kTextSize - 4.0f, {0.0f, 0.5f}, W - 160.0f)
        ->setColor(kTitleColour);
    y -= 70.0f;
    std::vector<std::string> files;
    std::error_code failed;
    // With the error code, a folder that cannot be opened gives an empty range instead of an
    // exception, and the panel says "none yet".
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
        const std::string name = entry.path().filename().string();
        // The length test keeps substr() in range and leaves out a name that is nothing but the
        // ending.
        const bool line = name.size() > 5 && name.substr(name.size() - 5) == ".line";
        const bool map = name.size() > 8 && name.substr(name.size() - 8) == ".map.txt";
        if (entry.is_regular_file() && (line || map)) files.push_back(name);
    }
    // The directory gives its entries in no fixed order, so they are sorted for a steady layout
    // and for the choice of the first twelve.
    std::sort(files.begin(), files.end());
    if (files.empty()) addText(overlayLayer_, "none yet", {80.0f, y}, kSmallText);
    for (std::size_t i = 0; i < files.size() && i < static_cast<std::size_t>(kMaxOpenItems); ++i) {
        const std::string path = (std::filesystem::path(folder) / files[i]).string();
        const std::string name = files[i];
        const float x = 250.0f + static_cast<float>(i % 3) * 320.0f;
        addButton(
            overlayLayer_, name, {x, y - static_cast<float>(i / 3) * 80.0f}, {300.0f, 66.0f},
            [this, path, name] {
                closeOverlay();
                whenSaved([this, path, name] {
                    std::string line, error;
                    // The file is read after the prompt, so a save made there has already written
                    // its exports. A map file and a line file each have their own reader, and both
                    // yield a line.
                    const bool map = name.size() > 8 && name.substr(name.size() - 8) == ".map.txt";
                    const bool read = map ? ScenarioRunner::readMapLine(path, 0, line, error)
                                          : ScenarioRunner::readLineFile(path, line, error);
                    if (read) {
                        openLine(line, name);
                    } else {
                        setStatus(error + "; the edit stays as it was");
                    }
                });
            },
            true);
    }
}

// Returns true if the caller may quit right away. False means that the prompt is up, and Save or
// Discard will then end the run through session->quit, if it is set.
bool EditorLayer::requestQuit() {
    if (!session_->model.hasUnsavedChanges()) return true;
    std::shared_ptr<EditorSession> session = session_;
    whenSaved([session] {
        if (session->quit) session->quit();
    });
    return false;
}

void EditorLayer::onBackKey() {
    // Back closes an open panel or prompt first, which works like Cancel.
    if (overlay_ != Overlay::NONE) {
        closeOverlay();
        return;
    }
    // Quits here only when nothing was unsaved; otherwise the prompt does it later.
    if (requestQuit() && session_->quit) session_->quit();
}
