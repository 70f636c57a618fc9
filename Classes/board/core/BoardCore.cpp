/*
 * Keeps the rules side of the play field without any pictures: pieces are plain records named by
 * their index, found through per-cell linked lists and an ordered list of those on the board. A
 * level start fills the board from its setup, then each frame runs delayed calls and bounces
 * first, falls and timers second. Both halves run their due tasks through one dispatcher, and what
 * happens is appended to an event list that a view can replay. Piece records, presence flags and
 * links share the same indices, so they must grow and be renumbered together.
 */
#include "board/core/BoardCore.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "level/LevelType.h"

namespace {
constexpr int kSize = BoardCore::kSize;
constexpr int kMaxColours = 6;
// Random gems are redrawn while they would complete a line; with one or two colours a line may be
// unavoidable, so the redraw gives up after this many tries and leaves it to the rearrangement.
constexpr int kMaxColourRedraws = 32;
constexpr float kCell = 115.0f;
constexpr float kCellCentre = 57.0f;
constexpr float kBoardWidth = 1035.0f;
// Must stay above zero: placePiece takes the first piece with a positive z as the start of the
// dying ones.
constexpr int kDyingZ = 201;

bool onBoard(int row, int col) {
    return row >= 0 && row < kSize && col >= 0 && col < kSize;
}
}  // namespace

// In a CellPoint x is the row and y the column, so an entry {8, 2} answers 8 for column 2. The
// first entry for a column wins, and -1 means it has none.
int BoardSetup::fillRowOf(int col) const {
    for (const CellPoint& cell : fillPositions) {
        if (cell.y == col) return cell.x;
    }
    return -1;
}

bool BoardSetup::isDropPosition(int row, int col) const {
    return std::find(dropPositions.begin(), dropPositions.end(), CellPoint{row, col}) != dropPositions.end();
}

// ---------------------------------------------------------------------------------------------
// Pieces and the cell index

void BoardCore::cellPosition(int row, int col, float& x, float& y) {
    // The last term centres the columns in the board's width. Nine columns of 115 fill 1035
    // exactly and leave no margin, so column 2 has its centre at 2 * 115 + 57 = 287.
    x = col * kCell + kCellCentre + (kBoardWidth - kSize * kCell) / 2;
    y = row * kCell + kCellCentre;
}

void BoardCore::emit(BoardEventKind kind, int id, int row, int col, int a, int b, float f) {
    // With recording off the rules run just the same, but leave nothing to play.
    if (recordEvents_) events_.push_back(BoardEvent{kind, id, row, col, a, b, f});
}

// Makes a piece without putting it on the board: it is in neither the look-up order nor the cell
// index, and no event is sent. The caller can still change it, and then calls placePiece. The id
// is the index into pieces_, so the three lists must grow together.
int BoardCore::addPiece(int row, int col, int baseType, int typeId, int magicType) {
    CorePiece p;
    p.id = static_cast<int>(pieces_.size());
    p.row = p.targetRow = row;
    p.col = p.targetCol = col;
    p.baseType = baseType;
    p.typeId = typeId;
    p.magicType = magicType;
    cellPosition(row, col, p.x, p.y);
    pieces_.push_back(std::move(p));
    present_.push_back(false);
    links_.emplace_back();
    return pieces_.back().id;
}

std::array<int, BoardCore::kCells> BoardCore::emptyIndex() {
    std::array<int, kCells> heads{};
    // The heads must be -1, not zero, because 0 is the id of a real piece.
    heads.fill(-1);
    return heads;
}

// Puts the piece at the head of the cell's list. Cells off the board have no list and are skipped,
// so a piece there can only be found by walking order_. The list is not in look-up order; firstAt
// sorts that out.
void BoardCore::indexAdd(bool byTarget, int row, int col, int id) {
    if (!onBoard(row, col)) return;
    int& head = (byTarget ? firstToTarget_ : firstInCell_)[row * kSize + col];
    (byTarget ? links_[id].nextToTarget : links_[id].nextInCell) = head;
    head = id;
}

void BoardCore::indexRemove(bool byTarget, int row, int col, int id) {
    if (!onBoard(row, col)) return;
    // Points at the link itself rather than at a piece, so the head and a later entry are unhooked
    // in the same way. If the id is not in the list, the walk ends at -1 and nothing changes.
    int* link = &(byTarget ? firstToTarget_ : firstInCell_)[row * kSize + col];
    while (*link >= 0 && *link != id)
        link = byTarget ? &links_[*link].nextToTarget : &links_[*link].nextInCell;
    if (*link == id) *link = byTarget ? links_[id].nextToTarget : links_[id].nextInCell;
}

void BoardCore::rebuildIndex() {
    firstInCell_ = emptyIndex();
    firstToTarget_ = emptyIndex();
    for (int id : order_) {
        indexAdd(false, pieces_[id].row, pieces_[id].col, id);
        indexAdd(true, pieces_[id].targetRow, pieces_[id].targetCol, id);
    }
}

// A dying piece is met after every other piece.
void BoardCore::raiseDying(int id) {
    CorePiece& p = pieces_[id];
    p.z = kDyingZ;
    p.arrival = ++nextArrival_;
    order_.erase(std::find(order_.begin(), order_.end(), id));
    order_.push_back(id);
}

void BoardCore::setCell(int id, int row, int col) {
    CorePiece& p = pieces_[id];
    // The index is changed while p still holds the old cell, because that is the list the piece
    // must be taken from. A piece not yet placed has no entry; placePiece adds it later.
    if (present_[id]) {
        indexRemove(false, p.row, p.col, id);
        indexAdd(false, row, col, id);
    }
    p.row = row;
    p.col = col;
}

void BoardCore::setTarget(int id, int row, int col) {
    CorePiece& p = pieces_[id];
    if (present_[id]) {
        indexRemove(true, p.targetRow, p.targetCol, id);
        indexAdd(true, row, col, id);
    }
    p.targetRow = row;
    p.targetCol = col;
}

// Moves a piece outright, making the cell it stands in and the cell it is heading for the same.
void BoardCore::placeInCell(int id, int row, int col) {
    setCell(id, row, col);
    setTarget(id, row, col);
}

// Takes a piece out of the index, the order, its timers and the elimination list. Its record stays
// in pieces_, so other ids keep their meaning until compactPieces. A second call for the same
// piece does nothing.
void BoardCore::removePiece(int id) {
    if (!present_[id]) return;
    const CorePiece& p = pieces_[id];
    indexRemove(false, p.row, p.col, id);
    indexRemove(true, p.targetRow, p.targetCol, id);
    order_.erase(std::find(order_.begin(), order_.end(), id));
    present_[id] = false;
    timeline_.unscheduleOwner(id);
    std::erase(eliminatingList_, id);
    emit(BoardEventKind::Removed, id, p.row, p.col);
}

// Puts a made piece on the board: it is looked up from now on, after every living piece and
// before the dying ones.
void BoardCore::placePiece(int id) {
    CorePiece& p = pieces_[id];
    present_[id] = true;
    p.arrival = ++nextArrival_;
    auto at = std::find_if(order_.begin(), order_.end(), [&](int other) { return pieces_[other].z > 0; });
    order_.insert(at, id);
    indexAdd(false, p.row, p.col, id);
    indexAdd(true, p.targetRow, p.targetCol, id);
    emit(BoardEventKind::PieceCreated, id, p.row, p.col, p.baseType, p.typeId);
}

// Pieces that left the board are forgotten and the rest numbered afresh (in look-up order), so a
// copy of the board copies only what is on it. Only on a still board: nothing in flight names a
// piece then but the timers (a pending unlock), which are renumbered with it.
std::vector<int> BoardCore::compactPieces() {
    // Maps old ids to new ones, with -1 for pieces that are gone. With five records and order_ =
    // {4, 1}, piece 4 becomes 0, piece 1 becomes 1, and the other three map to -1.
    std::vector<int> ids(pieces_.size(), -1);
    std::vector<CorePiece> kept;
    kept.reserve(order_.size());
    for (int id : order_) {
        ids[id] = static_cast<int>(kept.size());
        kept.push_back(std::move(pieces_[id]));
        kept.back().id = ids[id];
        // The event's piece is the new id and its a the old one; the view needs both to move its
        // pictures across.
        emit(BoardEventKind::Renumbered, ids[id], kept.back().row, kept.back().col, id);
    }
    pieces_ = std::move(kept);
    ++numbering_;
    present_.assign(pieces_.size(), true);
    links_.assign(pieces_.size(), IndexLinks{});
    for (int& id : order_) id = ids[id];
    // Needs the new records, the cleared links and the translated order_, so it comes after all
    // three.
    rebuildIndex();
    auto remap = [&](std::vector<int>& list) {
        for (int& id : list) id = id >= 0 && id < static_cast<int>(ids.size()) ? ids[id] : -1;
        std::erase(list, -1);
    };
    remap(eliminatingList_);
    remap(hintPieces_);
    pendingMatches_.clear();  // a still board has none waiting (a shaken-off one is found afresh)
    swapA_ = swapB_ = -1;
    timeline_.renumber(ids);
    return ids;
}

// ---------------------------------------------------------------------------------------------
// Look-ups

// mode 0: any piece; 1: not dropping; 2: dropping. The first in look-up order wins.
int BoardCore::firstAt(int head, bool byTarget, int mode) const {
    // Cell lists hold pieces in no useful order, so the whole list is walked and the piece with
    // the smallest order value is kept. An empty list, or one with no piece of the wanted mode,
    // gives -1.
    int best = -1;
    uint64_t bestOrder = 0;
    for (int id = head; id >= 0; id = byTarget ? links_[id].nextToTarget : links_[id].nextInCell) {
        const CorePiece& p = pieces_[id];
        if (mode == 1 && p.isDropping()) continue;
        if (mode == 2 && !p.isDropping()) continue;
        const uint64_t o = p.order();
        if (best < 0 || o < bestOrder) {
            best = id;
            bestOrder = o;
        }
    }
    return best;
}

int BoardCore::getBlockOfAnyState(int row, int col) const {
    if (!onBoard(row, col)) return -1;
    // Mode 1 leaves out dropping pieces, so a piece that is falling away no longer counts as
    // standing in its cell.
    return firstAt(firstInCell_[row * kSize + col], false, 1);
}

int BoardCore::getBlock(int row, int col) const {
    const int id = getBlockOfAnyState(row, col);
    // Only the first piece in look-up order is judged: if it is dead the answer is -1, without
    // searching the cell any further.
    return (id >= 0 && !pieces_[id].dead) ? id : -1;
}

int BoardCore::getBlockByTargetPosOfAnyState(int row, int col) const {
    if (!onBoard(row, col)) return -1;
    return firstAt(firstToTarget_[row * kSize + col], true, 0);
}

int BoardCore::getBlockByTargetPos(int row, int col) const {
    const int id = getBlockByTargetPosOfAnyState(row, col);
    return (id >= 0 && !pieces_[id].dead) ? id : -1;
}

int BoardCore::getBlockDroppingFrom(int row, int col) const {
    if (onBoard(row, col)) return firstAt(firstInCell_[row * kSize + col], false, 2);
    // Cells off the board are not indexed, so here the pieces are searched one by one, already in
    // look-up order.
    for (int id : order_) {
        const CorePiece& p = pieces_[id];
        if (p.row == row && p.col == col && p.isDropping()) return id;
    }
    return -1;
}

bool BoardCore::canMove(int id) const {
    if (id < 0) return false;
    const CorePiece& p = pieces_[id];
    switch (p.baseType) {
        case BLOCK_GEM:
        case BLOCK_STONE:
            return !p.dead && p.canMove();
        case BLOCK_SYMBOL:
            return p.canMove();
        default:
            return false;
    }
}

bool BoardCore::hasMovingObject() const {
    return std::any_of(order_.begin(), order_.end(), [&](int id) { return pieces_[id].moving; });
}

bool BoardCore::hasDeadObject() const {
    return std::any_of(order_.begin(), order_.end(), [&](int id) { return pieces_[id].dead; });
}

int BoardCore::getCurrentNeed(int code) const {
    // Goals are stored as code and amount in turn. A code without an amount at the end is ignored:
    // in {3, 20, 5}, code 3 needs 20 and code 5 needs 0.
    for (size_t i = 0; i + 1 < collectNeeds_.size(); i += 2) {
        if (collectNeeds_[i] == code) return collectNeeds_[i + 1];
    }
    return 0;
}

int BoardCore::getStarCount() const {
    if (score_ >= 30) return 3;
    if (score_ >= 20) return 2;
    if (score_ >= 10) return 1;
    return 0;
}

int BoardCore::colourCount() const {
    // Keeps every colour draw within 1..6 whatever the level says; initBlocks logs a value that
    // had to be changed.
    return std::clamp(setup_->gemColours, 1, kMaxColours);
}

// ---------------------------------------------------------------------------------------------
// Level start

void BoardCore::start(const BoardSetup& setup) {
    // Everything is reset by assigning a fresh board, so a member that must outlive a level start
    // has to be saved here and put back afterwards. The random generator is one, so a new level
    // goes on with the same run of numbers.
    const BoardRandom keep = random_;
    const bool record = recordEvents_;
    const bool video = rewardedVideoReady_;
    *this = BoardCore();
    random_ = keep;
    recordEvents_ = record;
    rewardedVideoReady_ = video;
    setup_ = std::make_shared<const BoardSetup>(setup);
    // Must be filled before initBlocks, which asks for each cell whether its slot is available.
    for (int h = 0; h < kCells; ++h) available_[h] = setup_->cells[h].available;
    movesLeft_ = std::max(setup_->moves, 0);
    collectNeeds_ = setup_->goals;
    goalPairs_ = setup_->goals;
    if (goalPairs_.size() % 2 != 0) goalPairs_.pop_back();
    // One counter for each goal pair, so four goal numbers give two counters. TASK_ICON_ARRIVE
    // raises them.
    collected_.assign(goalPairs_.size() / 2, 0);
    userOpEnabled_ = false;

    for (int h = 0; h < kCells; ++h) {
        const BoardSetupCell& cell = setup_->cells[h];
        if (!cell.hasRecord || !cell.available) continue;
        if (cell.groundType != GROUND_ICE && cell.groundType != GROUND_BUBBLE) continue;
        if (cell.groundLevel < 1) {
            engine::log("LEVEL %d CELL %d, %d: ground %d of strength %d is left out", setup_->level,
                        h / kSize, h % kSize, cell.groundType, cell.groundLevel);
            continue;
        }
        groundType_[h] = cell.groundType;
        groundLevel_[h] = cell.groundLevel;
    }
    initBlocks();
    checkSolution(false);
    bannerShowing_ = true;
    const float banner = 0.0f + 0.5f + 1.0f + 1.4f + 0.5f + 0.0f;  // wait, slide in, rest, slide out
    // The sum is 3.4 seconds. Until this task runs, isWaitingForPlayer answers false even if the
    // board is at rest.
    timeline_.callAfter(CoreClock::kLoose, banner, banner, CoreTask{TASK_BANNER_DONE});
}

namespace {
void addCellCovers(CorePiece& piece, const BoardSetupCell& cell) {
    for (const CoverInfo& cover : cell.covers) {
        // Other cover kinds in the setup are passed over, as are levels of zero or less. The egg
        // of a bird does not come from here; initBlocks adds it.
        if ((cover.type == COVER_IRON || cover.type == COVER_WOOD || cover.type == COVER_COOKIE) &&
            cover.level > 0) {
            piece.addCover(cover.type, cover.level);
        }
    }
}
}  // namespace

void BoardCore::initBlocks() {
    const int colours = colourCount();
    if (setup_->gemColours != colours) {
        engine::log("LEVEL %d: %d gem colours is outside 1..6, playing with %d", setup_->level,
                    setup_->gemColours, colours);
    }
    // Fixed gems first, so random gems are drawn against them.
    for (int h = 0; h < kCells; ++h) {
        const int row = h / kSize;
        const int col = h % kSize;
        const BoardSetupCell& cell = setup_->cells[h];
        if (!isSlotAvailable(row, col) || !cell.hasRecord) continue;
        if (cell.baseType != BLOCK_GEM || cell.typeId == 0) continue;
        const int id = addPiece(row, col, BLOCK_GEM, cell.typeId, MAGIC_NONE);
        pieces_[id].setMagicEffect(cell.magicType);
        placePiece(id);
        addCellCovers(pieces_[id], cell);
    }
    for (int h = 0; h < kCells; ++h) {
        const int row = h / kSize;
        const int col = h % kSize;
        const BoardSetupCell& cell = setup_->cells[h];
        if (!isSlotAvailable(row, col) || !cell.hasRecord) continue;
        int id = -1;
        switch (cell.baseType) {
            case BLOCK_NONE:
                continue;
            case BLOCK_GEM:
                // Gems with a fixed type were placed by the first pass.
                if (cell.typeId != 0) continue;
                // The draw is made only when the level has stones, so levels without them use up
                // fewer random numbers.
                if (setup_->stones && random_.range(1, colours + 1) == 1) {
                    id = addPiece(row, col, BLOCK_STONE, BLOCK_STONE, MAGIC_NONE);
                    pieces_[id].addCover(COVER_NONE, 0);
                } else {
                    id = addPiece(row, col, BLOCK_GEM, random_.range(1, colours), MAGIC_NONE);
                    // The gem is tested before it is placed, against the pieces already on the
                    // board. After 32 redraws the last colour stays, even if it completes a line.
                    for (int tries = 0; tries < kMaxColourRedraws && !getMatchByDropping(id).empty(); ++tries)
                        pieces_[id].changeType(BLOCK_GEM, random_.range(1, colours), MAGIC_NONE);
                    // Comes after the redraws, because each of them sets the magic back to none.
                    pieces_[id].setMagicEffect(cell.magicType);
                }
                break;
            case BLOCK_SYMBOL:
            case BLOCK_STONE:
            case BLOCK_COOKIE:
                id = addPiece(row, col, cell.baseType, cell.baseType, MAGIC_NONE);
                pieces_[id].addCover(COVER_NONE, 0);
                break;
            case BLOCK_BIRD:
                id = addPiece(row, col, BLOCK_BIRD, BLOCK_BIRD, MAGIC_NONE);
                pieces_[id].addCover(COVER_EGG, 3);
                break;
            default:
                engine::log("LEVEL %d CELL %d, %d: unknown piece kind %d, left empty", setup_->level, row,
                            col, cell.baseType);
                // Skips the placing below, which would otherwise be called with id -1.
                continue;
        }
        placePiece(id);
        addCellCovers(pieces_[id], cell);
    }
}

// ---------------------------------------------------------------------------------------------
// The frame

void BoardCore::runAfter(float delay, CoreTask task) {
    // Calls made through here are on the board's clock, the one previewSwap cancels.
    timeline_.callAfter(CoreClock::kBoard, delay, delay, task);
}

const std::vector<BoardEvent>& BoardCore::advance(float dt) {
    advanceAnimations(dt);
    return advanceTimers(dt);
}

// First the animations: the delayed calls, and the landing bounces, which decide where a piece
// that falls on starts from.
const std::vector<BoardEvent>& BoardCore::advanceAnimations(float dt) {
    // The list is emptied only in this half of the frame, so the events of advanceTimers are added
    // behind these and a caller of advance gets both. The returned reference is good until the
    // next frame clears it.
    events_.clear();
    clock_ += dt;
    timeline_.runCalls(dt, [this](const CoreTask& task, float elapsed) { runTask(task, elapsed); });
    for (size_t i = 0; i < order_.size(); ++i) {
        CorePiece& p = pieces_[order_[i]];
        if (p.bouncing) stepBounce(p, dt);
    }
    return events_;
}

// Then the per-frame fall update, then the timers.
const std::vector<BoardEvent>& BoardCore::advanceTimers(float dt) {
    timeline_.runTimers(
        dt, [this](const CoreTask& task, float elapsed) { runTask(task, elapsed); },
        [this](float step) {
            if (dropState_ == DropState::On) updateBlocks(step);
        });
    // A fall asked for during this frame takes its first step in the next one, since updateBlocks
    // has already been passed over.
    if (dropState_ == DropState::Waiting) dropState_ = DropState::On;
    return events_;
}

void BoardCore::runTask(const CoreTask& task, float elapsed) {
    switch (task.kind) {
        case TASK_HIT:
            // A piece may have left the board between the scheduling of its task and now, so tasks
            // that name a piece check that it still exists.
            if (exists(task.piece)) doCrushSelf(task.piece);
            break;
        case TASK_DESTROY:
            if (exists(task.piece)) {
                pieces_[task.piece].moving = false;
                removePiece(task.piece);
            }
            break;
        case TASK_UNLOCK:
            if (exists(task.piece)) {
                pieces_[task.piece].movable = true;
                emit(BoardEventKind::Unlocked, task.piece, pieces_[task.piece].row, pieces_[task.piece].col);
            }
            break;
        case TASK_END_POLL:
            checkGameEndPoll();
            break;
        case TASK_COMPLETE_POLL:
            checkShowLevelComplete();
            break;
        case TASK_SWAP_CHECK:
            checkMatchBySwitching();
            break;
        case TASK_SWAP_BACK_DONE:
            enableUserOp();
            break;
        case TASK_FIRE_COMBO:
            fireCombo();
            break;
        case TASK_LEVEL_FAILED:
            onLevelFailed();
            break;
        case TASK_SOLUTION_DONE:
            checkSolutionComplete();
            break;
        case TASK_LASER_START:
            if (exists(task.piece)) startMagicLaserToBlock(task.piece);
            break;
        case TASK_MOVE_SCORE:
            addMoveLeftScore();
            runAfter(0.9f, CoreTask{TASK_FIRE_BONUS});
            break;
        case TASK_FIRE_BONUS:
            fireBonus();
            break;
        case TASK_SHOW_COMPLETE:
            showLevelComplete();
            break;
        case TASK_WIN_LABEL_DONE:
            showBonusLabel();
            break;
        case TASK_BONUS_LABEL_DONE:
            doBonus();
            break;
        case TASK_LASER_ARRIVE:
            if (exists(task.piece)) changeBlockToMagic(task.piece);
            break;
        case TASK_ICON_ARRIVE: {
            // The icon has landed whether or not a goal matches it, so the count always goes down;
            // otherwise settle could wait for it in vain.
            --flyingIcons_;
            for (size_t pair = 0; pair < collected_.size(); ++pair) {
                // With pairs {3, 20, 5, 10}, an icon of code 5 raises the second counter. Only the
                // first pair with the code is counted.
                if (goalPairs_[2 * pair] == task.arg) {
                    ++collected_[pair];
                    break;
                }
            }
            emit(BoardEventKind::GoalIconArrived, -1, 0, 0, task.arg);
            break;
        }
        case TASK_BANNER_DONE:
            bannerShowing_ = false;
            break;
        default:
            break;
    }
    (void)elapsed;
}

int BoardCore::insertPiece(int row, int col, int baseType, int typeId, int magicType) {
    const int id = addPiece(row, col, baseType, typeId, magicType);
    placePiece(id);
    return id;
}

// Tells whether a swap would be accepted by carrying it out at once, without waiting for the
// slide. It works on this very board, dropping its delayed calls and running its hits, so a caller
// that still needs the position must use a copy.
bool BoardCore::previewSwap(int row, int col, int toRow, int toCol) {
    if (!startSwap(row, col, toRow, toCol, false)) return false;
    // The match check is called directly below, so nothing still waiting on the board's clock may
    // run it again.
    timeline_.cancelCalls(CoreClock::kBoard);
    // Cleared first, so that the answer cannot come from an earlier swap.
    swapAccepted_ = false;
    checkMatchBySwitching();
    timeline_.runAtOnce(TASK_HIT, [this](const CoreTask& task, float elapsed) { runTask(task, elapsed); });
    return swapAccepted_;
}

// The player can act only when moves are enabled, no fall is running or about to start, and the
// banner is gone. With icons set, goal icons still in flight count as unrest too.
bool BoardCore::isWaitingForPlayer(bool icons) const {
    if (!userOpEnabled_ || dropState_ != DropState::Off || bannerShowing_) return false;
    return !(icons && flyingIcons_ > 0);
}

// Runs whole frames until the board waits for the player or the level is ending; both give true.
// False means that limit seconds of board time passed first. Each frame clears the event list, so
// afterwards only the events of the last frame are left.
bool BoardCore::settle(bool icons, double limit) {
    const double end = clock_ + limit;
    while (ending_ == Ending::None && !isWaitingForPlayer(icons)) {
        if (clock_ >= end) return false;
        advance(kFrame);
    }
    return true;
}
