#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/MatchList.h"
#include "board/core/BoardCore.h"
#include "engine/Layer.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "level/LevelData.h"
#include "pieces/BlockTypes.h"
#include "pieces/PieceOwner.h"
#include "ui/StageControl.h"

namespace engine {
class ClippingNode;
class Label;
class Menu;
class MenuItem;
class Scene;
class Sprite;
class Touch;
class TouchListener;
}  // namespace engine

class ColorBlock;
class GroundBlock;
class GameBoard;
class CollectionPanel;
class RatingPanel;
class MotionPanel;

// The play field: one full-screen layer that owns the level being played and shows its board. The
// board's rules and state live in a board core it holds (what is crushed, moved, counted or
// refilled is decided there); the play field steps the core on the game clock, forwards its
// operations to it, turns touches into swaps and plays the core's events as pictures, actions,
// particles, sounds, flying goal icons, the score gauge and the dialogs. Pieces and ground tiles
// are pictures that follow the core.
//
// The operations live in a few sources by stage of a move:
// PopStagePanel.cpp (layers, level start, look-ups), PopStagePanelMatch.cpp (match searches),
// PopStagePanelMove.cpp (touches and swaps), PopStagePanelCrush.cpp (elimination and specials),
// PopStagePanelDrop.cpp (gravity, refill and the cascade loop), PopStagePanelSolution.cpp (possible
// moves, hints, rearranging) and PopStagePanelGoal.cpp (goals and the end of a level).
class PopStagePanel : public engine::Layer, public PieceOwner, public StageControl {
  public:
    // Tags of the layer tree.
    static constexpr int kTagScenePanel = 1;
    static constexpr int kTagGameBoard = 10020;
    static constexpr int kTagBlockPanel = 10030;
    static constexpr int kTagIcePanel = 10040;
    static constexpr int kTagBubblePanel = 10041;
    static constexpr int kTagBurstPanel = 10050;
    static constexpr int kTagLinePanel = 10070;
    static constexpr int kTagFlyPanel = 10080;
    static constexpr int kTagMotionPanel = 10100;
    static constexpr int kTagCollection = 20022;
    static constexpr int kTagRating = 20023;
    static constexpr int kTagPauseDialog = 20010;
    static constexpr int kTagCompleteDialog = 20011;
    static constexpr int kTagFailedDialog = 20012;
    static constexpr int kTagOutOfMoveBanner = 20015;
    static constexpr int kTagMovesLabel = 30004;
    static constexpr int kTagBonusLabel = 31001;
    static constexpr int kTagWinLabel = 31002;
    static constexpr int kTagWinBurst = 32001;
    static constexpr int kTagOptionsMenu = 40001;
    static constexpr int kTagOptionsButton = 40002;
    // Drawing order of the dialogs and banners over the play field.
    static constexpr int kZDialog = 702;

    // A new play scene holding one new play field with tag 1.
    static engine::Ref<engine::Scene> scene();
    // A new play field with its layer tree built.
    static engine::Ref<PopStagePanel> create();
    ~PopStagePanel() override;

    // --- level start (layer tree, board construction) ---------------------------------------
    // Starts or restarts a level on this play field.
    void startGame(int level);
    // Starts a level from its level line (a line under test, a tool's level); a retry replays it.
    void startGameWithLine(const std::string& line);
    // Fills the display from the level record and builds the board.
    void showLevel();
    // Builds the board of the current level.
    void initGameBoard();
    // Moves the board layers out of view to the right.
    void hideBoard();
    // Slides the board layers back in.
    void showBoard();
    // Rebuilds the piece container with a stencil of the level's board cells.
    void initGemPanelStencil();
    // Creates the ice and bubble tiles of the level.
    void initGround();
    // Creates the level's pieces, random gems without ready-made lines.
    void initBlocks();
    // Shows movesLeft in the moves counter.
    void updateMovesLabel();
    // Shows the level's goal banner over the board.
    void showLevelGoalBanner();
    // Removes every ice tile and every piece.
    void clearAll();
    // The options button: opens the pause dialog.
    void showOptions(engine::Node* sender);
    // Entering the stage: registers the touch listener.
    void onEnter() override;
    // Leaving the stage: the same shut-down as onHide.
    void onExit() override;
    // Puts the play field at (0, 0) and registers the touch listener.
    void onShow();
    // Stops the schedules, clears the board and ends touch handling.
    void onHide() override;

    // --- look-ups -----------------------------------------------------------------------------
    // The piece standing in a cell and not falling, dead or alive; none off the board.
    ColorBlock* getBlockOfAnyState(int row, int col) const;
    // The live piece standing in a cell and not falling; none off the board.
    ColorBlock* getBlock(int row, int col) const;
    // The first piece whose target cell is (row, col), falling or not, dead or not.
    ColorBlock* getBlockByTargetPosOfAnyState(int row, int col) const;
    // The live piece whose target cell is (row, col).
    ColorBlock* getBlockByTargetPos(int row, int col) const;
    // The first piece falling out of (row, col).
    ColorBlock* getBlockDroppingFrom(int row, int col) const;
    // True when the cell is a board cell of the level.
    bool isSlotAvailable(int row, int col) const;
    // The play field's movement rule: live gems and stones and treasures that can move.
    bool canMove(const ColorBlock* block) const;
    // Live gems carrying a special kind.
    std::vector<ColorBlock*> getAllGemWithMagic() const;
    // Live plain gems.
    std::vector<ColorBlock*> getAllGemWithoutMagic() const;
    // Live plain gems of one colour.
    std::vector<ColorBlock*> getAllGemWithoutMagic(int colour) const;
    // True when any piece is falling or sliding.
    bool hasMovingObject() const;
    // True when any piece is playing its destruction.
    bool hasDeadObject() const;
    // True while a goal icon is flying to the goal display.
    bool hasFlypingGem() const;
    // The ice tile, else the bubble tile, of a cell; none off the board.
    GroundBlock* getGround(int row, int col) const;
    // Remaining count of a goal code; 0 when it is not a goal of the level.
    int getCurrentNeed(int code) const;

    // --- match detection --------------------------------------------------------------------------
    // The horizontal run through a gem, left to right.
    std::vector<ColorBlock*> getMatchRowWith(ColorBlock* block) const;
    // The vertical run through a gem, bottom to top.
    std::vector<ColorBlock*> getMatchColWith(ColorBlock* block) const;
    // The lines of three or more through a swapped piece.
    matchList getMatchBySwitching(ColorBlock* block) const;
    // The special a swap match leaves.
    int calculateMagicFor(const matchList& match) const;
    // The match a landed piece belongs to, with its special.
    matchList getMatchByDropping(ColorBlock* block) const;
    // Finds and eliminates the match a landed piece belongs to; false when there is none.
    bool checkMatchAfterDropping(ColorBlock* block);
    // Every match on the board.
    std::vector<matchList> getAllMatchList() const;
    // Every run of exactly two, rows first.
    std::vector<std::vector<ColorBlock*>> getAllMatch2List() const;

    // --- player moves ---------------------------------------------------------------------------
    // Registers the one-finger touch listener when none is registered.
    void addTouchEvent();
    // Unregisters the touch listener.
    void removeTouchEvent();
    // A finger down: selects the piece under it (always claims the touch).
    bool onTouchBegan(const engine::Touch& touch);
    // The finger moves: swaps with the neighbour it reaches.
    void onTouchMoved(const engine::Touch& touch);
    // The finger lifts: the hint timer runs again.
    void onTouchEnded(const engine::Touch& touch);
    // Swaps the selected piece with the swap target.
    void changeBlockPosition();
    // Decides, 0.15 s after the swap, what the swap crushes, or swaps back.
    void checkMatchBySwitching();
    // Lets the player act again (and resets the combo counter).
    void enableUserOp();
    // Stops the player from selecting and swapping pieces.
    void disableUserOp();
    // Spends moves, never going below 0.
    void reductMoveCount(int n);

    // --- elimination ------------------------------------------------------------------------------
    // Issues a new eliminate group number.
    long createEliminateGroup();
    // Hits every piece of the list and creates the specials.
    void eliminateBlocks(const std::vector<engine::Ref<ColorBlock>>& blocks, std::vector<magicAdd>& adds);
    // Hits a piece whose crush reason is already set.
    void crushBlock(ColorBlock* block, float delay);
    // Hits a piece for a reason, with group 0.
    void crushBlock(ColorBlock* block, float delay, int reason);
    // The double-crush diagnostic.
    void addToEliminatingList(ColorBlock* block);
    // Hits whatever stands in a cell; false when nothing there can be hit.
    bool damageOnPosition(int row, int col, float delay, int reason);
    // A piece's hits have landed: score, ground, goals, bursts, neighbours, its special.
    void onCrushBlockCallBack(ColorBlock* block, coverCrushInfo info) override;
    // Wears the ground tile of a cell down by one.
    void doCrushGround(int row, int col);
    // A ground tile lost strength: a destroyed tile scores and counts.
    void onCrushGroundCallBack(GroundBlock* ground, int level) override;
    // Adds points to the score gauge.
    void addScoreAt(int row, int col, int points);
    // The particles of a broken cover layer.
    void showCoverBurstAt(const engine::Vec2& point, coverCrushInfo info);
    // The particles (and for a gem the aura) of a destroyed piece.
    void showCrushBurstAt(const engine::Vec2& point, int baseType, int typeId);
    // Live neighbours (left, right, above, below) that a destroyed gem may hit.
    std::vector<ColorBlock*> getCrushableBlockByAdjacent(ColorBlock* block) const;

    // --- special pieces ---------------------------------------------------------------------------
    void onFireMagic(int magic, int row, int col, int targetType);
    // Row sweep spreading out from (row, col), 0.05 s per cell.
    void removeRowFrom(int row, int col, int type);
    // Column sweep spreading out from (row, col), 0.05 s per cell.
    void removeColFrom(int row, int col, int type);
    // Colour sweep (-1: every piece) with a trail to every piece it hits.
    void clearTypeFrom(int row, int col, int colour);
    // The colour a wild card without a target clears; -1 when no gem is left.
    int getAvailableTypeForClear() const;
    // The streak of a line sweep.
    void addLineAnimation(const engine::Vec2& from, const engine::Vec2& to, int type);
    // Shakes the play field for 0.1 s (dropping its pending delays).
    void shakeScreen(int strength);

    // --- gravity, refill, cascade -----------------------------------------------------------------
    void updateBlocks(float dt);
    // Runs updateBlocks every frame (once).
    void startEliminateAndDropSchedule();
    // Stops the per-frame update.
    void endEliminateAndDropSchedule();
    // Moves the falling pieces; those that arrive fall on or land.
    void updateBlockPosition(float dt);
    // One fill pass: straight falls, new pieces at the entry cells, diagonal slides.
    void doFillEmptySlot();
    // Which cells still need a piece.
    void calculateSlotStateMap();
    // A board cell no piece stands in or heads for.
    bool isSlotNeedFill(int row, int col) const;
    // Where a movable piece can still come from.
    void calculateMovableBlockMap();
    // True when the cell may be filled by a diagonal slide.
    bool acceptSideFill(int row, int col);
    // True when a movable piece or an entry cell can still reach the board cell (the refill's map).
    bool isSlotFillable(int row, int col);
    // The next piece entering the board (gem, stone or treasure).
    engine::Ref<ColorBlock> createBlockForCurrentLevel(int row, int col);
    // Live treasures on the board.
    int getSymbolCount() const;
    // True when a live treasure heads for a cell of the column.
    bool hasSymbolOnCol(int col) const;
    // Sends a treasure standing in a drop cell off the board; true when it left.
    bool symbolDropCheck(ColorBlock* block);
    // Called once when the board has become still.
    void comboCheck();
    // Fires the first leftover match.
    void fireCombo();
    // Starts the trails' frame update.
    void startUpdateMotion();
    // Stops the trails' frame update.
    void stopUpdateMotion();

    // --- possible moves, hints, rearranging -----------------------------------------------------
    // Makes sure a move exists, keeps it as the hint and hands the board to the player.
    void checkSolution(bool animate);
    // Hands the board to the player with the hint timer running.
    void checkSolutionComplete();
    // Pulses the hint every 6 s from now (when there is one).
    void startHintTimer();
    // Stops the hint and puts its pieces back at their size.
    void stopHintTimer();
    // One pulse of the hint pieces (none during the move bonus).
    void showHint(float dt);
    // The pieces of one possible move, or none.
    std::vector<ColorBlock*> getSolutionRandom() const;
    // The gems a rearrangement may move.
    std::vector<ColorBlock*> getShufflableBlocks() const;
    // A gem that completes the pair with one swap, or none.
    ColorBlock* getAvailableMatchFor(const std::vector<ColorBlock*>& pair) const;
    // Wild cards that can move.
    std::vector<ColorBlock*> getMovableWildCard() const;
    // Specials that can move.
    std::vector<ColorBlock*> getMovableMagic() const;
    // A random movable gem among the four neighbours, or none.
    ColorBlock* getMovableGemsAround(ColorBlock* block) const;
    // A random movable special among the four neighbours, or none.
    ColorBlock* getMovableMagicAround(ColorBlock* block) const;

    // --- goals --------------------------------------------------------------------------------------
    void preCollect(int code);
    // Counts a destroyed piece or tile and sends its goal icons flying.
    void addCollectionAt(engine::Node* node, const std::vector<int>& codes);
    // A goal icon has arrived at the goal display.
    void addCollection(engine::Node* icon, int code);
    // The sound of a treasure or bird icon setting off.
    void playCollectFlySound();

    // --- end of a level -------------------------------------------------------------------------
    void checkGameEnd();
    // Polls checkGameEnd(dt) every 0.2 s.
    void waitForGameEnd();
    // Once nothing flies or moves: the win, or the loss 1 s later.
    void checkGameEnd(float dt);
    // Offers a rewarded video, else declares the level lost.
    void onLevelFailed();
    // Shows the out-of-moves banner.
    void showOutOfMove();
    // Asks for a full-screen ad and shows the level failed dialog (once).
    void showLevelFailed() override;
    // The win sound, burst and label, then the bonus label.
    void showYouWinLabel();
    // The bonus label and the bonus, or the complete dialog when there is none.
    void showBonusLabel();
    // Sends one laser per move left, then the move score and the bonus shots.
    void doBonus();
    // A laser from the moves counter to a gem, spending one move.
    void startMagicLaserToBlock(ColorBlock* gem);
    // Gives a gem a random line special (2 in 5 each) or a wild card (1 in 5).
    void changeBlockToMagic(ColorBlock* gem);
    // Scores the moves left, 5 points each.
    void addMoveLeftScore();
    // Fires up to four specials, or waits for the complete dialog.
    void fireBonus();
    // Up to n crushable specials in random order.
    std::vector<engine::Ref<ColorBlock>> getRandomMagicBlocks(int n) const;
    // Polls checkShowLevelComplete(dt) every 0.2 s.
    void waitForLevelCompleteCheck();
    // Once nothing flies or moves: the complete dialog 0.6 s later.
    void checkShowLevelComplete(float dt);
    // Shows the level complete dialog (once).
    void showLevelComplete();
    // Grants moves (a watched video) and hands the board back.
    void addMoves(int n);
    // Restarts the level in place with its full move budget.
    void onRetry() override;
    std::vector<int> goalPairs() const override;
    bool keepsResults() const override { return keepResults; }
    // Whether a won level goes into the player's profile (off for a designer's level line).
    void setKeepsResults(bool keep) { keepResults = keep; }
    // Play resumes after the pause dialog; nothing to do.
    void onResume();

    // --- state, for the dialogs, the host bridge and tests ------------------------------------------
    int getLevel() const { return level; }
    int getMovesLeft() const { return core.getMovesLeft(); }
    bool isGoalReached() const { return core.isGoalReached(); }
    bool isBonusMode() const { return core.isBonusMode(); }
    bool isUserOpEnabled() const { return core.isUserOpEnabled(); }
    bool isDropScheduleOn() const { return core.isDropScheduleOn(); }
    int getComboCount() const { return core.getComboCount(); }
    long getGroupCount() const { return core.getGroupCount(); }
    const std::vector<int>& getCollectNeeds() const { return core.getCollectNeeds(); }
    const LevelData* getLevelData() const { return levelData.get(); }
    // The pieces of the current hint that still exist.
    std::vector<ColorBlock*> getHintBlocks() const;
    // The piece the last touch started on, if it still exists.
    ColorBlock* getSelectedBlock() const;
    // The neighbour of the last swap, if it still exists.
    ColorBlock* getSwapTarget() const;
    // Entries of the double-crush list that still name a piece.
    size_t getEliminatingListSize() const;
    size_t getPendingMatchCount() const { return core.getPendingMatchCount(); }
    // The board core the play field shows.
    const BoardCore& board() const { return core; }
    // The piece container (tag 10030).
    engine::Node* getBlockPanel() const;
    // The layer of the flying goal icons (tag 10080).
    engine::Node* getFlyPanel() const;
    // The goal display (tag 20022).
    CollectionPanel* getCollectionPanel() const;
    // The score and star gauge (tag 20023).
    RatingPanel* getRatingPanel() const;
    // The layer of the trails (tag 10100).
    MotionPanel* getMotionPanel() const;
    // Every piece of the container, in child order (dead ones included).
    std::vector<ColorBlock*> getAllBlocks() const;

    // Most rearrangements tried before the board's movable gems are given fresh colours.
    static constexpr int kMaxShuffleTries = 100;

  protected:
    PopStagePanel();
    // Builds the layer tree.
    bool init();

  private:
    // Keys of the play field's schedules; a restart stops them all.
    static constexpr const char* kBoardKey = "advanceBoard";
    static constexpr const char* kHintKey = "showHint";
    static constexpr int kTagBoardClock = 10110;

    engine::Node* childLayer(int tag) const;
    void resetLevelState();
    void startWithRecord(std::unique_ptr<LevelData> record);
    void rebuildWithGuaranteedMove();
    void shuffleOnce(std::vector<ColorBlock*>& gems);

    // --- the view of the board core ---
    // Starts the board's frame on the game clock, in its two parts.
    void startBoardClock();
    // The first part of the board's frame (with the animations), then its events played.
    void advanceBoardAnimations(float dt);
    // The rest of the board's frame (with the timers), then its events played.
    void advanceBoard(float dt);
    // Plays the events the board answered since the last call.
    void playEvents();
    void playEvent(const BoardEvent& event);
    // The picture of a core piece (none when it has none).
    ColorBlock* blockOf(int id) const;
    // The core piece ids of pictures (pictures of no core piece are left out).
    std::vector<int> idsOf(const std::vector<ColorBlock*>& blocks) const;
    std::vector<ColorBlock*> blocksOf(const std::vector<int>& ids) const;
    ColorBlock* addPicture(int id);
    void showLineSwept(int row, int col, bool column);
    void showShake();
    void commitRenumbering();
    // Where a goal icon of a piece or a cell sets off, in world space.
    engine::Vec2 iconStart(int id, int row, int col) const;
    // The flying icon of a goal code, setting off `wait` seconds behind the icons before it.
    void flyGoalIcon(int id, int row, int col, int code, float wait);
    void showSpecialMade(int id, int magic, bool created);
    void showSpecialFired(int magic);
    void showColourTrail(int fromRow, int fromCol, int row, int col);
    void showBonusLaser(int id);
    void announce(int tag);
    void showLevelEnded(int how);
    void syncUserOp();

    // The board's rules and state: what is crushed, moved, counted or refilled is decided there.
    BoardCore core;
    // The piece pictures by core piece id.
    std::vector<engine::Ref<ColorBlock>> pictures;
    std::vector<engine::Ref<ColorBlock>> renumbered;
    bool renumbering = false;
    size_t eventsPlayed = 0;
    std::vector<int> createdInThisBatch;

    // Fields of the view.
    engine::Ref<engine::TouchListener> touchListener;
    int level = 0;
    bool touchIgnored = false;
    std::unique_ptr<LevelData> levelData;
    engine::Weak<ColorBlock> selectedBlock;
    engine::Weak<ColorBlock> swapTarget;
    engine::Vec2 touchStart{-1.0f, -1.0f};
    bool userOpShown = true;
    // The level line being played when it did not come from the built-in table.
    std::string customLine;
    bool keepResults = true;
};
