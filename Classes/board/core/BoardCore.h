#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/core/BoardEvent.h"
#include "board/core/BoardRandom.h"
#include "board/core/BoardSetup.h"
#include "board/core/CoreClock.h"
#include "board/core/CorePiece.h"

// A match found on the core: its pieces in the order the search met them, the piece a swap search
// started from, and the special it leaves (cell, colour, kind; none = -1/-1/-1/3001).
struct CoreMatch {
    std::vector<int> pieces;
    int pivot = -1;
    int row = -1;
    int col = -1;
    int typeId = -1;
    int magic = MAGIC_NONE;
    bool empty() const { return pieces.empty(); }
};

// A special piece to make after a match.
struct CoreMagicAdd {
    int row = -1;
    int col = -1;
    int typeId = -1;
    int magic = MAGIC_NONE;
};

// The board's rules without a scene: a copyable value holding the 81 cells' pieces and ground
// tiles, the entry and drop cells, the goal pairs, score and moves, and the time keeping of a move.
// start() builds a level, swap() makes a player's swap, and advance() moves the board through one
// frame of game time and answers what happened. Everything that is crushed, moved, counted or
// refilled is decided here; a view only plays the events.
//
// The sources follow the stages of a move: BoardCore.cpp (state, start, look-ups, the frame),
// BoardCoreMatch.cpp, BoardCoreMove.cpp, BoardCoreCrush.cpp, BoardCoreDrop.cpp,
// BoardCoreSolution.cpp and BoardCoreGoal.cpp.
class BoardCore {
    // The play field is the board's view: its operations of the same names reach the stages.
    friend class PopStagePanel;

  public:
    static constexpr int kSize = 9;
    static constexpr int kCells = kSize * kSize;
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kMaxShuffleTries = 100;

    // How a level ended.
    enum class Ending { None, Complete, Failed, OutOfMoves };

    // --- level start ----------------------------------------------------------------------------
    // Builds the level's board with random gems from the generator (seed it first) and makes sure
    // a move exists; the board is then the player's.
    void start(const BoardSetup& setup);
    BoardRandom& random() { return random_; }
    // Whether the host has a rewarded video to offer when the moves run out.
    void setRewardedVideoReady(bool ready) { rewardedVideoReady_ = ready; }
    // Keeps (or drops) the events of each step; a search on copies needs none.
    void setRecordEvents(bool on) { recordEvents_ = on; }

    // --- stepping -----------------------------------------------------------------------------
    // Moves the board through one frame of dt seconds; answers what happened.
    const std::vector<BoardEvent>& advance(float dt = kFrame);
    // The same frame in its two parts, for a view that runs them where its frame loop runs the
    // animations and the timers: advanceAnimations() starts the frame (its events replace the
    // last ones), advanceTimers() ends it (its events are added).
    const std::vector<BoardEvent>& advanceAnimations(float dt);
    const std::vector<BoardEvent>& advanceTimers(float dt);
    // The events since the last advance() (a swap's own events land here too).
    const std::vector<BoardEvent>& events() const { return events_; }
    // A player's swap of (row, col) with its neighbour; false when the board is not the player's
    // or a piece cannot move (nothing happens then).
    bool swap(int row, int col, int toRow, int toCol);
    // Grants moves (a watched video) and hands the board back.
    void addMoves(int n);
    // True when the board waits for the player (input on, nothing resolving).
    bool isWaitingForPlayer(bool icons) const;
    // Steps until the player's turn or the level's end; false when `limit` seconds passed first.
    bool settle(bool icons, double limit);
    // What a swap would do at once (use a copy of the board): the swap check runs now and every
    // hit it sets off lands now, in the order the hits fall due; nothing falls and nothing enters.
    // False when the game would refuse the swap. The pieces keep their ids (a swap may number them
    // afresh), so the copy's pieces can be compared with the board's by id.
    bool previewSwap(int row, int col, int toRow, int toCol);
    // Puts a piece in a cell as it is, with no rule checked (for tools and tests that build a board
    // by hand); answers its id.
    int insertPiece(int row, int col, int baseType, int typeId, int magicType);
    // Rearrangements of a board that offered no move, since the start.
    int rearrangements() const { return rearrangements_; }
    // Seconds of game time since the start.
    double now() const { return clock_; }
    // Where the centre of a cell is drawn, in board units (a piece at rest there is drawn there).
    static void cellPosition(int row, int col, float& x, float& y);

    // --- state --------------------------------------------------------------------------------
    int getLevel() const { return setup_->level; }
    int getMovesLeft() const { return movesLeft_; }
    int getScore() const { return score_; }
    // Stars the score earns (10, 20 and 30 points).
    int getStarCount() const;
    bool isGoalReached() const { return goalReached_; }
    bool isBonusMode() const { return bonusMode_; }
    bool isUserOpEnabled() const { return userOpEnabled_; }
    bool isDropScheduleOn() const { return dropState_ != DropState::Off; }
    Ending ending() const { return ending_; }
    const std::vector<int>& getCollectNeeds() const { return collectNeeds_; }
    // Goal icons arrived, one count per goal pair.
    const std::vector<int>& getCollectList() const { return collected_; }
    const BoardSetup& setup() const { return *setup_; }
    int getComboCount() const { return comboCount_; }
    long getGroupCount() const { return groupCount_; }
    // The pieces of the current hint.
    const std::vector<int>& getHintPieces() const { return hintPieces_; }

    // --- look-ups -----------------------------------------------------------------------------
    const CorePiece& piece(int id) const { return pieces_[id]; }
    // Counts the times the pieces were numbered afresh: an id names the same piece only within the
    // numbering it was given in (a handle that outlives a piece keeps both).
    uint32_t numbering() const { return numbering_; }
    // Whether `id` still names a piece (on the board or gone) under `numbering`.
    bool holds(int id, uint32_t numbering) const {
        return numbering == numbering_ && id >= 0 && id < static_cast<int>(pieces_.size());
    }
    bool exists(int id) const { return id >= 0 && id < static_cast<int>(pieces_.size()) && present_[id]; }
    // Pieces on the board in look-up order (dying ones last).
    const std::vector<int>& order() const { return order_; }
    bool isSlotAvailable(int row, int col) const {
        return row >= 0 && row < kSize && col >= 0 && col < kSize && available_[row * kSize + col];
    }
    // The piece standing in a cell and not falling, dead or alive; -1 when none.
    int getBlockOfAnyState(int row, int col) const;
    // The live piece standing in a cell and not falling.
    int getBlock(int row, int col) const;
    // The first piece whose target cell is (row, col).
    int getBlockByTargetPosOfAnyState(int row, int col) const;
    // The live piece whose target cell is (row, col).
    int getBlockByTargetPos(int row, int col) const;
    // The first piece falling out of (row, col).
    int getBlockDroppingFrom(int row, int col) const;
    // Strength of the ground tile of a cell (0 when none) and its type.
    int getGroundLevel(int row, int col) const { return groundLevel_[row * kSize + col]; }
    int getGroundType(int row, int col) const { return groundType_[row * kSize + col]; }
    bool canMove(int id) const;
    bool hasMovingObject() const;
    bool hasDeadObject() const;
    bool hasFlyingIcon() const { return flyingIcons_ > 0; }
    int getCurrentNeed(int code) const;

    // --- match detection ------------------------------------------------------------------------
    std::vector<int> getMatchRowWith(int id) const;
    std::vector<int> getMatchColWith(int id) const;
    CoreMatch getMatchBySwitching(int id) const;
    static int calculateMagicFor(const CoreMatch& match, const BoardCore& board);
    CoreMatch getMatchByDropping(int id) const;
    std::vector<CoreMatch> getAllMatchList() const;
    std::vector<std::vector<int>> getAllMatch2List() const;

    // Board cells that new pieces can reach on an empty board: straight down a column below its
    // entry cell (falling passes holes), or diagonally from above as the refill slides pieces.
    static std::array<bool, kCells> refillableCells(const BoardSetup& setup);

    // --- possible moves -------------------------------------------------------------------------
    // The pieces of one possible move, or none (draws from the generator, as the hint search does).
    std::vector<int> getSolutionRandom();

    // --- operations for a view and for tests that drive the board by hand ---------------------
    // Raw access to a piece's kind, colour, special and crush reason (no rule checked; for tests
    // and tools that arrange a board; the cell must not be changed through it).
    CorePiece& editPiece(int id) { return pieces_[id]; }
    long createEliminateGroup();
    // Hits every piece of the list and makes the specials.
    void eliminateBlocks(const std::vector<int>& ids, std::vector<CoreMagicAdd>& adds);
    // Hits a piece whose crush reason is already set.
    void crushBlock(int id, float delay);
    // Hits a piece for a reason, with group 0.
    void crushBlock(int id, float delay, int reason);
    // Counts one hit on a piece and schedules it to land `delay` seconds from now.
    void doCrushWithDelay(int id, float delay);
    // Sets the cell a piece falls to; a resting piece starts falling after `delay` seconds.
    void setTargetPosition(int id, int row, int col, float delay);
    // Advances a piece's fall by one frame; true when it reached its target cell in this frame.
    bool updateDropPosition(int id, float dt);
    // Ends a piece's fall: its target cell becomes its cell and it stops moving.
    void onDropComplete(int id);
    // A swapped piece takes its new cell (and target) at once and stops any bounce.
    void moveToPosByUserMove(int id, int row, int col);
    // Puts a piece in a cell at once, as its cell and its target, through the cell index (a view's
    // shake-and-move and shuffle placement of a piece on the board).
    void placeInCell(int id, int row, int col);
    // Hits whatever stands in a cell; false when nothing there can be hit.
    bool damageOnPosition(int row, int col, float delay, int reason);
    // A piece's hits have all landed: score, ground, goals, neighbours, its special.
    void onCrushBlockCallBack(int id, coverCrushInfo info);
    void onFireMagic(int magic, int row, int col, int targetType);
    void removeRowFrom(int row, int col);
    void removeColFrom(int row, int col);
    void clearTypeFrom(int row, int col, int colour);
    int getAvailableTypeForClear() const;
    // Makes sure a move exists, keeps it as the hint and hands the board to the player.
    void checkSolution(bool animate);
    // True when a movable piece or an entry cell can still reach the board cell.
    bool isSlotFillable(int row, int col) const;
    int getSymbolCount() const;
    bool hasSymbolOnCol(int col) const;
    // The win is announced (then the move bonus and the complete dialog follow).
    void showYouWinLabel();
    // Entries of the double-crush list, and leftover matches waiting to fire.
    size_t getEliminatingListSize() const { return eliminatingList_.size(); }
    size_t getPendingMatchCount() const { return pendingMatches_.size(); }

  private:
    enum class DropState { Off, On, Waiting };
    enum TaskKind : int {
        TASK_HIT = 1,
        TASK_DESTROY,
        TASK_UNLOCK,
        TASK_END_POLL,
        TASK_COMPLETE_POLL,
        TASK_SWAP_CHECK,
        TASK_SWAP_BACK_DONE,
        TASK_FIRE_COMBO,
        TASK_LEVEL_FAILED,
        TASK_SOLUTION_DONE,
        TASK_LASER_START,
        TASK_MOVE_SCORE,
        TASK_FIRE_BONUS,
        TASK_SHOW_COMPLETE,
        TASK_WIN_LABEL_DONE,
        TASK_BONUS_LABEL_DONE,
        TASK_LASER_ARRIVE,
        TASK_ICON_ARRIVE,
        TASK_BANNER_DONE,
    };
    enum TimerKey : int { KEY_DESTROY = 1, KEY_UNLOCK, KEY_END_POLL, KEY_COMPLETE_POLL, KEY_HIT_BASE };

    // --- state helpers ---
    void emit(BoardEventKind kind, int id, int row, int col, int a = 0, int b = 0, float f = 0.0f);
    int addPiece(int row, int col, int baseType, int typeId, int magicType);
    void placePiece(int id);
    std::vector<int> compactPieces();
    void removePiece(int id);
    void setCell(int id, int row, int col);
    void setTarget(int id, int row, int col);
    void raiseDying(int id);
    void runAfter(float delay, CoreTask task);
    void runTask(const CoreTask& task, float elapsed);
    int colourCount() const;
    int cellRandomGem(int row, int col);
    void initBlocks();
    // The cell index: per cell a list of the pieces standing in it and one of the pieces heading
    // for it, linked through the pieces (-1 ends a list); a list's order means nothing.
    struct IndexLinks {
        int nextInCell = -1;
        int nextToTarget = -1;
    };
    static std::array<int, kCells> emptyIndex();
    void indexAdd(bool byTarget, int row, int col, int id);
    void indexRemove(bool byTarget, int row, int col, int id);
    void rebuildIndex();
    int firstAt(int head, bool byTarget, int mode) const;

    // --- moves ---
    // The swap; with `renumber` it first drops the pieces that have left the board when they are
    // more than half of all, which numbers the rest afresh.
    bool startSwap(int row, int col, int toRow, int toCol, bool renumber);
    void checkMatchBySwitching();
    void enableUserOp();
    void disableUserOp();
    void reductMoveCount(int n);

    // --- crushing ---
    void addToEliminatingList(int id);
    void doCrushSelf(int id);
    void onCrush(int id);
    void doCrushGround(int row, int col, long group);
    void addScore(int row, int col, int points);
    std::vector<int> getCrushableBlockByAdjacent(int id) const;
    void shakeScreen();
    bool playComboSound();

    // --- gravity, cascade ---
    void startEliminateAndDropSchedule();
    void endEliminateAndDropSchedule();
    void updateBlocks(float dt);
    void updateBlockPosition(float dt, std::vector<int>& landed);
    void playDropCompleteAnimation(int id);
    void stepBounce(CorePiece& p, float dt);
    void doFillEmptySlot();
    void calculateSlotStateMap();
    bool isSlotNeedFill(int row, int col) const;
    void calculateMovableBlockMap();
    std::array<int, kCells> headingPieces() const;
    static std::array<bool, kCells> reachMap(const BoardSetup& setup, const std::array<int, kCells>& known);
    bool acceptSideFill(int row, int col);
    int createBlockForCurrentLevel(int row, int col);
    bool symbolDropCheck(int id);
    bool checkMatchAfterDropping(int id);
    void comboCheck();
    void fireCombo();

    // --- solution ---
    void checkSolutionComplete();
    void shuffleOnce(std::vector<int>& gems);
    void rebuildWithGuaranteedMove();
    std::vector<int> getShufflableBlocks() const;
    int getAvailableMatchFor(const std::vector<int>& pair) const;
    int randomNeighbour(int id, bool specials);

    // --- goals, end ---
    void preCollect(int code);
    void addCollectionAt(int id, int row, int col, const std::vector<int>& codes, long group);
    bool needsGoalCode(int code) const;
    void checkGameEnd();
    void checkGameEndPoll();
    void waitForGameEnd();
    void waitForLevelCompleteCheck();
    void onLevelFailed();
    void showBonusLabel();
    void doBonus();
    void startMagicLaserToBlock(int id);
    void changeBlockToMagic(int id);
    void addMoveLeftScore();
    void fireBonus();
    std::vector<int> getRandomMagicBlocks(int n);
    void checkShowLevelComplete();
    void showLevelComplete();

    // Shared by copies: a level's setup never changes during play.
    std::shared_ptr<const BoardSetup> setup_ = std::make_shared<BoardSetup>();
    BoardRandom random_;
    CoreClock timeline_;
    double clock_ = 0.0;
    bool recordEvents_ = true;
    bool rewardedVideoReady_ = false;
    std::vector<BoardEvent> events_;

    std::vector<CorePiece> pieces_;
    uint32_t numbering_ = 0;  // see numbering()
    std::vector<bool> present_;
    // The pieces on the board, kept sorted by CorePiece::order(): the first piece of a cell in
    // this order is the one its look-ups find.
    std::vector<int> order_;
    uint64_t nextArrival_ = 0;
    std::vector<IndexLinks> links_;
    std::array<int, kCells> firstInCell_ = emptyIndex();
    std::array<int, kCells> firstToTarget_ = emptyIndex();
    // The board cells of the level (not holes).
    std::array<bool, kCells> available_{};
    std::array<int, kCells> groundType_{};
    std::array<int, kCells> groundLevel_{};

    std::array<bool, kCells> slotStateMap_{};
    // The pieces that landed in this frame's fall update (kept to reuse its storage).
    std::vector<int> landedScratch_;
    std::array<bool, kCells> movableMap_{};
    // What headed where when movableMap_ was worked out.
    std::optional<std::array<int, kCells>> movableMapFrom_;
    bool movableMapBuilt_ = false;
    bool goalReached_ = false;
    std::vector<int> collectNeeds_;
    std::vector<int> goalPairs_;
    std::vector<int> collected_;
    DropState dropState_ = DropState::Off;
    std::vector<int> eliminatingList_;
    std::vector<CoreMatch> pendingMatches_;
    int comboCount_ = 1;
    int movesLeft_ = 0;
    int score_ = 0;
    bool symbolAdded_ = false;
    bool bonusMode_ = false;
    bool userOpEnabled_ = true;
    int swapA_ = -1;
    int swapB_ = -1;
    int swapRowA_ = 0, swapColA_ = 0, swapRowB_ = 0, swapColB_ = 0;
    std::vector<int> hintPieces_;
    long groupCount_ = 0;
    std::vector<double> groupFlyTimes_{0.0};
    int flyingIcons_ = 0;
    unsigned hitSerial_ = 0;
    std::optional<double> lastComboSound_;
    Ending ending_ = Ending::None;
    // The level's goal banner shows for a while at the start; the player's turn waits for it.
    bool bannerShowing_ = false;
    bool swapAccepted_ = false;
    int rearrangements_ = 0;
};
