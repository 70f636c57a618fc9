#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/MatchList.h"
#include "board/gridHasMovableBlockInfo.h"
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
class MatchFinder;

// The play field: one full-screen layer that owns the level being played, the pieces and ground
// tiles on the board, the counters of the level (moves, goals, combos) and the flags that take a
// move from the touch to a still board and on to the end of the level.
//
// The class is long, so its operations live in a few sources by stage of a move:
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
    std::vector<ColorBlock*> getMatchRowWith(ColorBlock* block) const;
    std::vector<ColorBlock*> getMatchColWith(ColorBlock* block) const;
    matchList getMatchBySwitching(ColorBlock* block) const;
    int calculateMagicFor(const matchList& match) const;
    matchList getMatchByDropping(ColorBlock* block) const;
    // Finds and eliminates the match a landed piece belongs to; false when there is none.
    bool checkMatchAfterDropping(ColorBlock* block);
    std::vector<matchList> getAllMatchList() const;
    std::vector<std::vector<ColorBlock*>> getAllMatch2List() const;

    // --- player moves ---------------------------------------------------------------------------
    // Registers the one-finger touch listener when none is registered.
    void addTouchEvent();
    // Unregisters the touch listener.
    void removeTouchEvent();
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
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
    void onCrushBlockCallBack(ColorBlock* block, coverCrushInfo info) override;
    // Wears the ground tile of a cell down by one.
    void doCrushGround(int row, int col);
    void onCrushGroundCallBack(GroundBlock* ground, int level) override;
    // Adds points to the score gauge.
    void addScoreAt(int row, int col, int points);
    void showCoverBurstAt(const engine::Vec2& point, coverCrushInfo info);
    void showCrushBurstAt(const engine::Vec2& point, int baseType, int typeId);
    // Live neighbours (left, right, above, below) that a destroyed gem may hit.
    std::vector<ColorBlock*> getCrushableBlockByAdjacent(ColorBlock* block) const;

    // --- special pieces ---------------------------------------------------------------------------
    void onFireMagic(int magic, int row, int col, int targetType);
    void removeRowFrom(int row, int col, int type);
    void removeColFrom(int row, int col, int type);
    void clearTypeFrom(int row, int col, int colour);
    // The colour a wild card without a target clears; -1 when no gem is left.
    int getAvailableTypeForClear() const;
    void addLineAnimation(const engine::Vec2& from, const engine::Vec2& to, int type);
    void shakeScreen(int strength);

    // --- gravity, refill, cascade -----------------------------------------------------------------
    void updateBlocks(float dt);
    void startEliminateAndDropSchedule();
    void endEliminateAndDropSchedule();
    void updateBlockPosition(float dt);
    void doFillEmptySlot();
    void calculateSlotStateMap();
    bool isSlotNeedFill(int row, int col) const;
    void calculateMovableBlockMap();
    bool acceptSideFill(int row, int col);
    // True when a movable piece or an entry cell can still reach the board cell (the refill's map).
    bool isSlotFillable(int row, int col);
    engine::Ref<ColorBlock> createBlockForCurrentLevel(int row, int col);
    int getSymbolCount() const;
    bool hasSymbolOnCol(int col) const;
    bool symbolDropCheck(ColorBlock* block);
    // Called once when the board has become still.
    void comboCheck();
    // Fires the first leftover match.
    void fireCombo();
    void startUpdateMotion();
    void stopUpdateMotion();

    // --- possible moves, hints, rearranging -----------------------------------------------------
    // Makes sure a move exists, keeps it as the hint and hands the board to the player.
    void checkSolution(bool animate);
    void checkSolutionComplete();
    void startHintTimer();
    void stopHintTimer();
    void showHint(float dt);
    std::vector<ColorBlock*> getSolutionRandom() const;
    std::vector<ColorBlock*> getShufflableBlocks() const;
    ColorBlock* getAvailableMatchFor(const std::vector<ColorBlock*>& pair) const;
    std::vector<ColorBlock*> getMovableWildCard() const;
    std::vector<ColorBlock*> getMovableMagic() const;
    ColorBlock* getMovableGemsAround(ColorBlock* block) const;
    ColorBlock* getMovableMagicAround(ColorBlock* block) const;

    // --- goals --------------------------------------------------------------------------------------
    void preCollect(int code);
    // Counts a destroyed piece or tile and sends its goal icons flying.
    void addCollectionAt(engine::Node* node, const std::vector<int>& codes);
    // A goal icon has arrived at the goal display.
    void addCollection(engine::Node* icon, int code);
    void playCollectFlySound();

    // --- end of a level -------------------------------------------------------------------------
    void checkGameEnd();
    void waitForGameEnd();
    void checkGameEnd(float dt);
    void onLevelFailed();
    void showOutOfMove();
    void showLevelFailed() override;
    void showYouWinLabel();
    void showBonusLabel();
    void doBonus();
    void startMagicLaserToBlock(ColorBlock* gem);
    void changeBlockToMagic(ColorBlock* gem);
    void addMoveLeftScore();
    void fireBonus();
    std::vector<engine::Ref<ColorBlock>> getRandomMagicBlocks(int n) const;
    void waitForLevelCompleteCheck();
    void checkShowLevelComplete(float dt);
    void showLevelComplete();
    // Grants moves (a watched video) and hands the board back.
    void addMoves(int n);
    void onRetry() override;
    // Play resumes after the pause dialog; nothing to do.
    void onResume();

    // --- state, for the dialogs, the host bridge and tests ------------------------------------------
    int getLevel() const { return level; }
    int getMovesLeft() const { return movesLeft; }
    bool isGoalReached() const { return goalReached; }
    bool isBonusMode() const { return bonusMode; }
    bool isUserOpEnabled() const { return userOpEnabled; }
    bool isDropScheduleOn() const { return dropScheduleOn; }
    int getComboCount() const { return comboCount; }
    long getGroupCount() const { return groupCount; }
    const std::vector<int>& getCollectNeeds() const { return collectNeeds; }
    const LevelData* getLevelData() const { return levelData.get(); }
    std::vector<ColorBlock*> getHintBlocks() const;
    ColorBlock* getSelectedBlock() const;
    ColorBlock* getSwapTarget() const;
    // Entries of the double-crush list that still name a piece.
    size_t getEliminatingListSize() const;
    size_t getPendingMatchCount() const { return pendingMatches.size(); }
    // The layers found by tag.
    engine::Node* getBlockPanel() const;
    engine::Node* getFlyPanel() const;
    CollectionPanel* getCollectionPanel() const;
    RatingPanel* getRatingPanel() const;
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
    // Where the swap started, for the swap back.
    struct SwapCells {
        int rowA = 0, colA = 0, rowB = 0, colB = 0;
    };

    MatchFinder finder() const;
    engine::Node* childLayer(int tag) const;
    void resetLevelState();
    void startWithRecord(std::unique_ptr<LevelData> record);
    void rebuildWithGuaranteedMove();
    bool shuffleOnce(std::vector<ColorBlock*>& gems);
    void swapBack();
    void pruneEliminatingList();
    void runAfter(float delay, std::function<void()> fn);
    void finishShuffle(bool shuffled, bool animate);
    int colourCount() const;

    // Fields, in the design's order.
    engine::Ref<engine::TouchListener> touchListener;
    std::vector<engine::Ref<ColorBlock>> landedBlocks;
    std::array<gridHasMovableBlockInfo, 81> movableBlockMap{};
    bool goalReached = false;
    std::vector<int> collectNeeds;
    std::array<bool, 81> slotStateMap{};
    bool dropScheduleOn = false;
    std::vector<engine::Weak<ColorBlock>> eliminatingList;
    std::vector<matchList> pendingMatches;
    int comboCount = 1;
    int movesLeft = 0;
    int level = 0;
    bool symbolAdded = false;
    bool touchIgnored = false;
    bool bonusMode = false;
    std::unique_ptr<LevelData> levelData;
    bool userOpEnabled = true;
    engine::Weak<ColorBlock> selectedBlock;
    engine::Weak<ColorBlock> swapTarget;
    std::vector<engine::Weak<ColorBlock>> hintBlocks;
    engine::Vec2 touchStart{-1.0f, -1.0f};
    long groupCount = 0;
    std::vector<double> groupFlyTimes{0.0};

    // Book-keeping of this implementation.
    bool movableMapBuilt = false;
    SwapCells swapCells;
    // Group of the gem whose destruction is breaking a ground tile (spaces the tile's goal icon).
    long groundGroup = 0;
    // The level line being played when it did not come from the built-in table.
    std::string customLine;
};
