/*
 * Builds the play field's layer tree once, then reuses it for the levels started on it. Both ways
 * of starting a level meet in startWithRecord, which clears the old attempt, takes over the level
 * record, builds the board through showLevel and initGameBoard, and starts the board clock last.
 * Rules and state stay in the core; the pictures held here are indexed by the core's piece ids,
 * and look-ups such as getBlock ask the core for an id and translate it through blockOf. Between
 * clearAll and the next core.start the core still knows the old board, but blockOf finds no
 * picture.
 */
#include "board/PopStagePanel.h"

#include <algorithm>

#include "Common/FindUtils.h"
#include "Common/LanUtils.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "board/BoardSetupReader.h"
#include "board/EveryFrameAction.h"
#include "engine/CallFunc.h"
#include "engine/ClippingNode.h"
#include "engine/DelayTime.h"
#include "engine/EaseAction.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MoveTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "pieces/ColorBlock.h"
#include "pieces/GameBoard.h"
#include "pieces/GroundBlock.h"
#include "select/MenuButton.h"
#include "shell/CommonAd.h"
#include "shell/UserData.h"
#include "ui/CollectionPanel.h"
#include "ui/LevelGoalBanner.h"
#include "ui/MotionPanel.h"
#include "ui/RatingPanel.h"
#if __has_include("ui/PauseDialog.h")
#include "ui/PauseDialog.h"
// Defined only when the dialog's header can be found, so the play field also builds without it;
// showOptions then just logs.
#define GLINT_HAS_PAUSE_DIALOG 1
#endif

namespace {
constexpr int kBoardSize = BoardCore::kSize;
// Side of one stencil square; it has to match the spacing of FindUtils::getBlockPosition, or the
// squares would overlap or leave gaps between cells.
constexpr float kCell = 115.0f;
constexpr float kBoardSlideTime = 0.4f;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation and the layer tree

// The board draws from the run's one generator: its draws and the rest of the run's stay one
// sequence, in the order they are made.
PopStagePanel::PopStagePanel() {
    core.random().drawShared(&Utils::runGenerator());
}

PopStagePanel::~PopStagePanel() {
    // Covers a play field that is destroyed without having gone through onExit.
    removeTouchEvent();
}

engine::Ref<engine::Scene> PopStagePanel::scene() {
    auto scene = engine::Scene::create();
    scene->addChild(create(), 0, kTagScenePanel);
    return scene;
}

engine::Ref<PopStagePanel> PopStagePanel::create() {
    engine::Ref<PopStagePanel> panel(new PopStagePanel());
    panel->init();
    panel->autorelease();
    return panel;
}

bool PopStagePanel::init() {
    engine::log("INIT GAME STAGE 1");
    const float W = Utils::getDisplayWidth();
    const float H = Utils::getDisplayHeight();
    // Half of the width beyond 1080, used to centre the panels at the top left. At width 1080 it
    // is 0 and the moves panel is centred at x = 125; at width 1280 it is 100 and the centre moves
    // to 175.
    const float S = (W - 1080.0f) / 2.0f;
    const engine::Size boardSize(FindUtils::getBoardWidth(), FindUtils::getBoardHeight());
    const engine::Vec2 centre(W / 2.0f, H / 2.0f);

    setContentSize(engine::Size(W, H));
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    setAnchorIgnored(false);
    setPosition(0.0f, 0.0f);

    auto bg = FindUtils::getBg();
    bg->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bg->setPosition(centre);
    addChild(bg, 1);

    // Black at opacity 32 of 255, about an eighth: it darkens the background at z 1 and leaves the
    // board, which starts at z 4, untouched.
    auto dimmer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 32), W, H);
    dimmer->setAnchorIgnored(false);
    dimmer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    dimmer->setPosition(centre);
    dimmer->setCoversView(true);
    addChild(dimmer, 2);

    engine::log("INIT GAME STAGE 2");
    // The board, ice, piece, bubble, burst and line layers share this anchor and position, so the
    // same local coordinates name the same cell in each of them.
    const engine::Vec2 boardAnchor(0.5f, 0.0f);
    const engine::Vec2 boardPos(W / 2.0f, FindUtils::getBottomHeight());
    auto board = GameBoard::create();
    board->setAnchorPoint(boardAnchor);
    board->setPosition(boardPos);
    addChild(board, 4, kTagGameBoard);

    auto boardLayer = [&](int z, int tag) {
        auto layer = engine::Layer::create();
        layer->setContentSize(boardSize);
        layer->setAnchorIgnored(false);
        layer->setAnchorPoint(boardAnchor);
        layer->setPosition(boardPos);
        addChild(layer, z, tag);
    };
    // Ice goes under the pieces (5 against 6) and bubbles go over them (7).
    boardLayer(5, kTagIcePanel);
    auto container = engine::ClippingNode::create();
    container->setContentSize(boardSize);
    container->setAnchorPoint(boardAnchor);
    container->setPosition(boardPos);
    addChild(container, 6, kTagBlockPanel);
    boardLayer(7, kTagBubblePanel);

    auto movePanel = FindUtils::getBgMove();
    movePanel->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    movePanel->setPosition((S + 250.0f) / 2.0f, H);
    addChild(movePanel, 8);

    auto movesCaption = engine::Label::createWithTTF(LanUtils::getInstance()->getLocalString("MOVES"),
                                                     Utils::getFontEmbed(), 44, 0, engine::TextAlign::Center);
    movesCaption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The anchor is the middle of the label, so half its height is taken off as well: the top edge
    // ends up 20 below the top of the display whatever the font's height. A label 50 high is
    // centred 45 below the top.
    movesCaption->setPosition((S + 250.0f) / 2.0f, H - movesCaption->contentSize().height / 2.0f - 20.0f);
    FindUtils::addStrokeForLabel(movesCaption.get());
    addChild(movesCaption, 9);

    auto movesCount = engine::Label::createWithTTF("00", Utils::getFont(), 96);
    movesCount->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    movesCount->setPosition(movesCaption->positionX(), H - 150.0f);
    FindUtils::addStrokeForLabel(movesCount.get(), 2, 2);
    addChild(movesCount, 10, kTagMovesLabel);

    auto goalBg = FindUtils::getBgCollect();
    goalBg->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    goalBg->setPosition(W / 2.0f, H);
    addChild(goalBg, 11);

    auto goalCaption = engine::Label::createWithTTF(LanUtils::getInstance()->getLocalString("COLLECT"),
                                                    Utils::getFontEmbed(), 44, 0, engine::TextAlign::Center);
    goalCaption->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    goalCaption->setPosition(W / 2.0f, movesCaption->positionY());
    FindUtils::addStrokeForLabel(goalCaption.get());
    addChild(goalCaption, 12);

    auto collection = CollectionPanel::create();
    collection->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    collection->setPosition(W / 2.0f, H - 40.0f);
    addChild(collection, 13, kTagCollection);

    auto rating = RatingPanel::create();
    rating->setAnchorIgnored(false);
    rating->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    rating->setPosition((S + 250.0f) / 2.0f, H - 220.0f);
    addChild(rating, 14, kTagRating);
    engine::log("INIT GAME STAGE 4");

    engine::log("INIT GAME STAGE 5");
    boardLayer(15, kTagBurstPanel);

    // As large as the display, not the board, because goal icons leave the board and travel up to
    // the goal display.
    auto fly = engine::Layer::create();
    fly->setContentSize(engine::Size(W, H));
    fly->setAnchorIgnored(false);
    fly->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    fly->setPosition(centre);
    addChild(fly, 16, kTagFlyPanel);

    boardLayer(18, kTagLinePanel);
    addChild(MotionPanel::create(), 20, kTagMotionPanel);

    auto options = FindUtils::getBtnOptions();
    options->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    // Measured from the menu, which stands at the centre of the display: the button's right edge
    // ends 20 short of the right border, and its middle lies 110 below the top.
    options->setPosition(W / 2.0f - 20.0f, H / 2.0f - 110.0f);
    // Callbacks of the play field's own children capture it directly: they cannot outlive it.
    options->setCallback([this](engine::MenuItem* sender) { showOptions(sender); });
    auto menu = engine::Menu::create();
    menu->setPosition(centre);
    menu->addItem(options, 0, kTagOptionsButton);
    addChild(menu, 700, kTagOptionsMenu);

    // The win caption, its burst and the bonus caption wait unseen at the centre until the level ends.
    auto addHiddenAtCentre = [&](const engine::Ref<engine::Node>& node, int z, int tag) {
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->setPosition(centre);
        node->setOpacity(0);
        addChild(node, z, tag);
    };
    addHiddenAtCentre(FindUtils::getLabelWin(), 701, kTagWinLabel);
    // Drawn at 700, one below the two captions, so the burst appears behind the win text.
    addHiddenAtCentre(FindUtils::getBurst(2, engine::Size(2.0f * W / 3.0f, 2.0f * W / 3.0f)), 700,
                      kTagWinBurst);
    addHiddenAtCentre(FindUtils::getLabelBonus(), 701, kTagBonusLabel);
    // Runs the board's frame; a node of its own, so that the shake, which stops the play field's
    // own actions, leaves it running.
    addChild(engine::Node::create(), 0, kTagBoardClock);
    return true;
}

engine::Node* PopStagePanel::childLayer(int tag) const {
    return childByTag(tag);
}
// Looked up by tag on each call. A kept pointer would go stale, since initGemPanelStencil replaces
// this node at every level start.
engine::Node* PopStagePanel::getBlockPanel() const {
    return childByTag(kTagBlockPanel);
}
engine::Node* PopStagePanel::getFlyPanel() const {
    return childByTag(kTagFlyPanel);
}
CollectionPanel* PopStagePanel::getCollectionPanel() const {
    return childByTag<CollectionPanel>(kTagCollection);
}
RatingPanel* PopStagePanel::getRatingPanel() const {
    return childByTag<RatingPanel>(kTagRating);
}
MotionPanel* PopStagePanel::getMotionPanel() const {
    return childByTag<MotionPanel>(kTagMotionPanel);
}

// ---------------------------------------------------------------------------------------------
// Showing and hiding

void PopStagePanel::onEnter() {
    engine::Layer::onEnter();
    onShow();
}

void PopStagePanel::onExit() {
    // Shuts down while the layer is still on the stage, the reverse order of onEnter, which lets
    // the base class enter first.
    onHide();
    engine::Layer::onExit();
}

void PopStagePanel::onShow() {
    setPosition(0.0f, 0.0f);
    addTouchEvent();
}

void PopStagePanel::onHide() {
    stopUpdateMotion();
    // The clock is a node of its own, so the stopAllActions below does not reach it and it has to
    // be stopped separately.
    if (auto* clock = childByTag(kTagBoardClock)) clock->stopAllActions();
    unscheduleAll();
    stopAllActions();
    clearAll();
    removeTouchEvent();
}

void PopStagePanel::showOptions(engine::Node*) {
    SoundUtils::playClick();
    CommonAd::hideBannerAd();
    if (CommonAd::showFullScreenAd()) CommonAd::hideBannerAd();
#ifdef GLINT_HAS_PAUSE_DIALOG
    auto dialog = PauseDialog::create();
    // The dialog joins the tree before it is told to show its menu. Its drawing order of 702 puts
    // it above the win and bonus captions at 701.
    addChild(dialog, kZDialog, kTagPauseDialog);
    dialog->onShowGameMenu(level);
#else
    engine::log("OPTIONS: the pause dialog is not part of this build yet");
#endif
}

// ---------------------------------------------------------------------------------------------
// Starting a level

void PopStagePanel::resetLevelState() {
    touchIgnored = false;
    selectedBlock = nullptr;
    swapTarget = nullptr;
    touchStart = engine::Vec2(-1.0f, -1.0f);
    // Nothing of the previous attempt may act on the new board: every pending delay, poll and
    // timer of the play field goes.
    stopAllActions();
    // Only these two keyed schedules are ended here, whereas onHide drops them all.
    for (const char* key : {kBoardKey, kHintKey}) unschedule(key);
    if (auto* clock = childByTag(kTagBoardClock)) clock->stopAllActions();
    // Goal icons still flying count for the attempt they left; arriving later they would tick the
    // new attempt's goal display.
    if (auto* fly = getFlyPanel()) fly->removeAllChildren(true);
}

void PopStagePanel::startGame(int levelNumber) {
    // An empty customLine marks a level that came from the built-in table; startGameWithLine keeps
    // its line instead, so that a retry can replay it.
    customLine.clear();
    startWithRecord(LevelData::createLevelData(levelNumber, true));
}

void PopStagePanel::startGameWithLine(const std::string& line) {
    customLine = line;
    startWithRecord(LevelData::createFromLine(line));
}

// The order matters. Pictures go before the record they were built from is replaced,
// resetLevelState runs before anything new is set going because it stops actions and the clock,
// and the clock starts only when the new board stands.
void PopStagePanel::startWithRecord(std::unique_ptr<LevelData> record) {
    // A line that yields no record falls back to the number of the level last started here, which
    // is 0 on a fresh play field.
    if (!record) record = LevelData::createLevelData(level, true);
    const int levelNumber = record->getLevel();
    CommonAd::showBannerAd();
    SoundUtils::playBgmLevel(levelNumber);
    clearAll();
    // Keeps the player from selecting or swapping pieces while the board is taken down and
    // rebuilt.
    disableUserOp();
    for (int tag : {kTagBonusLabel, kTagWinLabel, kTagWinBurst}) {
        if (auto* node = childByTag(tag)) {
            // A caption may still be fading when a level is restarted. Its action has to stop
            // first, or it would set the opacity again after the next line.
            node->stopAllActions();
            node->setOpacity(0);
        }
    }
    // Ownership moves to the play field and record is null from here on, so the level number is
    // read from levelData.
    levelData = std::move(record);
    level = levelData->getLevel();
    resetLevelState();

    UserData* profile = UserData::sharedUserData();
    profile->addPlayTime();
    if (profile->shouldShowInterstitial()) {
        engine::log("LOAD INTERSTITIAL");
        CommonAd::initRandomFullScreenAd();
    }
    // Requested at the start so that it has time to load; initBlocks tells the core whether one is
    // ready.
    CommonAd::initFullScreenAd(AD_REWARDED_VIDEO);

    SoundUtils::playGameStart();
    startUpdateMotion();
    showLevel();
    // Comes last: resetLevelState has stopped the clock, and the first frame must find the new
    // level's pieces and events.
    startBoardClock();
}

void PopStagePanel::showLevel() {
    level = levelData->getLevel();
    const std::vector<int> goals = levelData->getCollectionInfo();
    if (auto* collection = getCollectionPanel()) {
        collection->clear();
        collection->setTarget(goals);
    }
    // The three scores are the level's thresholds for ratings 1, 2 and 3.
    if (auto* rating = getRatingPanel()) {
        rating->reset(FindUtils::getRatingScore(level, 1), FindUtils::getRatingScore(level, 2),
                      FindUtils::getRatingScore(level, 3));
    }
    initGameBoard();
    // Has to follow initGameBoard, because the count comes from the core, which holds the previous
    // board until core.start has run.
    updateMovesLabel();
    showLevelGoalBanner();
}

// Each step uses the one before it: the stencil reads the cells that initBoard has set, and the
// ground tiles read the core that initBlocks has started. The layers are moved away first so that
// none of this is seen, and slide back once all is in place.
void PopStagePanel::initGameBoard() {
    // Does nothing new when startWithRecord has just cleared the board, but this method can also
    // be called on its own.
    clearAll();
    hideBoard();
    if (auto* board = childByTag<GameBoard>(kTagGameBoard)) board->initBoard(*levelData);
    initGemPanelStencil();
    // The board starts with its pieces and makes sure a move exists; the ground tiles are drawn
    // from what it keeps.
    initBlocks();
    initGround();
    showBoard();
}

void PopStagePanel::hideBoard() {
    // The layers are anchored at their middle. At width 1080 that middle goes to x = 2160, so a
    // board no wider than the display begins at 1620 or beyond, past the right border.
    const float offscreen = 2.0f * Utils::getDisplayWidth();
    for (int tag : {kTagGameBoard, kTagBlockPanel, kTagIcePanel, kTagBubblePanel}) {
        if (auto* node = childByTag(tag)) {
            // A slide from showBoard may still be running and would pull the layer back into view.
            node->stopAllActions();
            node->setPositionX(offscreen);
        }
    }
}

// The four layers get the same target, time and easing, so tiles and pieces stay aligned all the
// way. Only x changes, since hideBoard left y alone; the easing carries the board slightly past
// its place before it settles.
void PopStagePanel::showBoard() {
    auto* board = childByTag(kTagGameBoard);
    const float y = board ? board->positionY() : FindUtils::getBottomHeight();
    const engine::Vec2 target(Utils::getDisplayWidth() / 2.0f, y);
    for (int tag : {kTagGameBoard, kTagBlockPanel, kTagIcePanel, kTagBubblePanel}) {
        if (auto* node = childByTag(tag)) {
            node->runAction(engine::EaseAction::create(engine::EaseKind::BackOut,
                                                       engine::MoveTo::create(kBoardSlideTime, target)));
        }
    }
}

// Clips the pieces to the level's cells, so a piece entering from outside or passing a hole is not
// drawn there. The whole container is replaced together with its children, so the pictures must be
// cleared before and created after; initGameBoard does both.
void PopStagePanel::initGemPanelStencil() {
    engine::Node* old = getBlockPanel();
    const engine::Size boardSize(FindUtils::getBoardWidth(), FindUtils::getBoardHeight());
    auto stencil = engine::Layer::create();
    stencil->setContentSize(boardSize);
    stencil->setAnchorIgnored(false);
    stencil->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Centred in a container of the same size, the stencil shares its coordinates, so
    // getBlockPosition gives the same point for a square as for the piece on that cell.
    stencil->setPosition(boardSize.width / 2.0f, boardSize.height / 2.0f);
    auto* board = childByTag<GameBoard>(kTagGameBoard);
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            if (!board || !board->isPositionAvailable(row, col)) continue;
            auto square = engine::LayerColor::create(engine::Color4B::white(), kCell, kCell);
            square->setAnchorIgnored(false);
            square->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            square->setPosition(FindUtils::getBlockPosition(row, col));
            stencil->addChild(square);
        }
    }
    auto container = engine::ClippingNode::create(stencil);
    container->setContentSize(boardSize);
    if (old) {
        container->setAnchorPoint(old->anchorPoint());
        // During a level start the old container is off screen, so the new one takes over that
        // place and slides in with the other layers.
        container->setPosition(old->position());
        // Read before removeChild, after which the old node may no longer exist. Removing it first
        // also keeps the tag on a single node.
        const int z = old->localZOrder();
        removeChild(old, true);
        addChild(container, z, kTagBlockPanel);
    } else {
        container->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        addChild(container, 6, kTagBlockPanel);
    }
}

void PopStagePanel::initGround() {
    auto* ice = childLayer(kTagIcePanel);
    auto* bubble = childLayer(kTagBubblePanel);
    // clearAll empties the ice layer but not the bubble layer, so both are emptied here before new
    // tiles are added.
    if (ice) ice->removeAllChildren(true);
    if (bubble) bubble->removeAllChildren(true);
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            const int type = core.getGroundType(row, col);
            const int strength = core.getGroundLevel(row, col);
            engine::Node* layer = type == GROUND_ICE ? ice : type == GROUND_BUBBLE ? bubble : nullptr;
            // Cells with another ground type, or with a strength below 1, get no tile.
            if (!layer || strength < 1) continue;
            layer->addChild(GroundBlock::create(row, col, type, strength, this));
        }
    }
}

void PopStagePanel::initBlocks() {
    // The list is indexed by piece id, so an entry left from the old board would answer for a new
    // piece with the same id.
    pictures.clear();
    // Counts how many of the core's events have been played. It goes back to 0 together with
    // core.start, or the first events of the new board would be skipped.
    eventsPlayed = 0;
    core.setRewardedVideoReady(CommonAd::isRewardedVideoReady());
    core.start(BoardSetupReader::read(*levelData));
    // The pictures are still empty at this point; the events of the start are played at once so
    // that the board is complete before it slides in.
    playEvents();
}

void PopStagePanel::updateMovesLabel() {
    if (auto* label = childByTag<engine::Label>(kTagMovesLabel))
        label->setString(Utils::convertToString(core.getMovesLeft()));
}

void PopStagePanel::showLevelGoalBanner() {
    auto banner = LevelGoalBanner::create();
    addChild(banner, kZDialog);
    banner->onShow(level);
}

// Removes the pictures only; the core keeps its state until core.start. The list holds its own
// references, so the pictures outlive their removal from the container long enough to be told to
// stop following. One that is held elsewhere as well then no longer tracks a piece.
void PopStagePanel::clearAll() {
    if (auto* ice = childLayer(kTagIcePanel)) ice->removeAllChildren(true);
    if (auto* blocks = getBlockPanel()) blocks->removeAllChildren(true);
    for (const auto& picture : pictures) {
        if (picture) picture->stopFollowing();
    }
    pictures.clear();
    // A renumbering that was under way goes with the pictures it concerned.
    renumbered.clear();
    renumbering = false;
}

// ---------------------------------------------------------------------------------------------
// Look-ups: the board core's, answered with the pieces' pictures

ColorBlock* PopStagePanel::blockOf(int id) const {
    // Takes any number, so a look-up can pass on the core's answer unchecked. With 10 pictures,
    // ids 0 to 9 are in range, while -1 and 10 give none; an id in range may also have an empty
    // entry.
    if (id < 0 || id >= static_cast<int>(pictures.size())) return nullptr;
    return pictures[id].get();
}

// Null entries and pictures without a core piece are dropped, so the result can be shorter than
// the input and positions in the two lists need not match.
std::vector<int> PopStagePanel::idsOf(const std::vector<ColorBlock*>& blocks) const {
    std::vector<int> ids;
    ids.reserve(blocks.size());
    for (ColorBlock* block : blocks) {
        if (block && block->pieceId() >= 0) ids.push_back(block->pieceId());
    }
    return ids;
}

std::vector<ColorBlock*> PopStagePanel::blocksOf(const std::vector<int>& ids) const {
    std::vector<ColorBlock*> blocks;
    blocks.reserve(ids.size());
    // Keeps the order of the ids and skips those without a picture, so callers get no null
    // entries.
    for (int id : ids) {
        if (ColorBlock* block = blockOf(id)) blocks.push_back(block);
    }
    return blocks;
}

// Walks the container's children instead of the id list, so it finds what is actually on screen;
// children that are not pieces are passed over.
std::vector<ColorBlock*> PopStagePanel::getAllBlocks() const {
    std::vector<ColorBlock*> blocks;
    if (engine::Node* container = getBlockPanel()) {
        blocks.reserve(container->childCount());
        for (const auto& child : container->children()) {
            if (auto* block = dynamic_cast<ColorBlock*>(child.get())) blocks.push_back(block);
        }
    }
    return blocks;
}

// This and the next four look-ups let the core decide which piece qualifies. They return none both
// when the core finds no piece and when the piece has no picture.
ColorBlock* PopStagePanel::getBlockOfAnyState(int row, int col) const {
    return blockOf(core.getBlockOfAnyState(row, col));
}

ColorBlock* PopStagePanel::getBlock(int row, int col) const {
    return blockOf(core.getBlock(row, col));
}

ColorBlock* PopStagePanel::getBlockByTargetPosOfAnyState(int row, int col) const {
    return blockOf(core.getBlockByTargetPosOfAnyState(row, col));
}

ColorBlock* PopStagePanel::getBlockByTargetPos(int row, int col) const {
    return blockOf(core.getBlockByTargetPos(row, col));
}

ColorBlock* PopStagePanel::getBlockDroppingFrom(int row, int col) const {
    return blockOf(core.getBlockDroppingFrom(row, col));
}

bool PopStagePanel::isSlotAvailable(int row, int col) const {
    return core.isSlotAvailable(row, col);
}

bool PopStagePanel::canMove(const ColorBlock* block) const {
    // A null block counts as unable to move and is not passed to the core.
    return block && core.canMove(block->pieceId());
}

namespace {
// Collects the matching ids in the core's own order, which the lists built from them keep.
template <class Pred>
std::vector<int> piecesWhere(const BoardCore& core, Pred pred) {
    std::vector<int> ids;
    for (int id : core.order()) {
        if (pred(core.piece(id))) ids.push_back(id);
    }
    return ids;
}
}  // namespace

// Pieces playing their destruction are still in the core's order, hence the test for dead.
// Together with getAllGemWithoutMagic this splits the live gems into two lists without overlap.
std::vector<ColorBlock*> PopStagePanel::getAllGemWithMagic() const {
    return blocksOf(piecesWhere(
        core, [](const CorePiece& p) { return !p.dead && p.isGem() && p.magicType != MAGIC_NONE; }));
}

std::vector<ColorBlock*> PopStagePanel::getAllGemWithoutMagic() const {
    return blocksOf(piecesWhere(
        core, [](const CorePiece& p) { return !p.dead && p.isGem() && p.magicType == MAGIC_NONE; }));
}

// A colour that no live plain gem has gives an empty list.
std::vector<ColorBlock*> PopStagePanel::getAllGemWithoutMagic(int colour) const {
    return blocksOf(piecesWhere(core, [&](const CorePiece& p) {
        return !p.dead && p.isGem() && p.magicType == MAGIC_NONE && p.getTypeID() == colour;
    }));
}

bool PopStagePanel::hasMovingObject() const {
    return core.hasMovingObject();
}

bool PopStagePanel::hasDeadObject() const {
    return core.hasDeadObject();
}

bool PopStagePanel::hasFlypingGem() const {
    // Asks the core, not the fly layer, so removing icons from that layer does not by itself
    // change the answer.
    return core.hasFlyingIcon();
}

GroundBlock* PopStagePanel::getGround(int row, int col) const {
    // Tiles stand on board cells only.
    if (!core.isSlotAvailable(row, col)) return nullptr;
    // Searches the tiles on the layers, not the core's ground map, because callers need the node
    // itself. Ice is looked through first, so it is the answer if a cell has both.
    for (int tag : {kTagIcePanel, kTagBubblePanel}) {
        engine::Node* layer = childLayer(tag);
        if (!layer) continue;
        for (const auto& child : layer->children()) {
            auto* ground = dynamic_cast<GroundBlock*>(child.get());
            if (ground && ground->getRow() == row && ground->getCol() == col) return ground;
        }
    }
    return nullptr;
}

int PopStagePanel::getCurrentNeed(int code) const {
    return core.getCurrentNeed(code);
}

std::vector<ColorBlock*> PopStagePanel::getHintBlocks() const {
    // Hint pieces that have lost their picture are left out, so the list may be shorter than the
    // core's hint or empty.
    return blocksOf(core.getHintPieces());
}

size_t PopStagePanel::getEliminatingListSize() const {
    return core.getEliminatingListSize();
}

ColorBlock* PopStagePanel::getSelectedBlock() const {
    // The reference is weak: it does not keep a crushed piece alive and gives none once the piece
    // is gone, so callers have to check for null.
    return selectedBlock.get();
}

ColorBlock* PopStagePanel::getSwapTarget() const {
    return swapTarget.get();
}
