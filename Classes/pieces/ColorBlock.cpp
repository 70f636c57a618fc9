/*
 * Draws one piece of the board and, when it stands alone, also runs its rules. The piece has two
 * modes: alone, its data is in state_ and hits, falls and moves are worked out here with timers
 * and a report to owner_; after followPiece() the data belongs to a BoardCore, and those calls are
 * passed on by piece id. Methods named show... and slideTo() deal with the picture, while
 * editState() and heldBoard() choose whose data is used. The child images are found by tag, so
 * drawing one again replaces the earlier one.
 */
#include "pieces/ColorBlock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Common/FindUtils.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/EaseAction.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/Place.h"
#include "engine/RemoveSelf.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "pieces/PieceOwner.h"
#include "ui/ShakeAction.h"

namespace {

constexpr float kCellSize = 115.0f;
// Children are centred here inside the 115 x 115 piece.
const engine::Vec2 kChildCentre{57.0f, 57.0f};
constexpr int kBoardColumns = 9;
constexpr int kTagBounce = 100;
constexpr int kTagSlide = 101;

// True for 3005 and for 3010..3013, which share one picture. The goal code 3009 lies just below
// the range and is left out, as are 3006..3008.
bool isWildCardLook(int magicType) {
    return magicType == MAGIC_WILDCARD ||
           (magicType >= MAGIC_WILDCARD_ROW && magicType <= MAGIC_WILDCARD_WILDCARD);
}

}  // namespace

// Target and current cell start equal, so a new piece has nowhere to fall. Pictures come later, in
// setUp().
ColorBlock::ColorBlock(int row, int col, int baseType, int typeId, int magicType, PieceOwner* owner)
    : owner_(owner) {
    state_.row = state_.targetRow = row;
    state_.col = state_.targetCol = col;
    state_.baseType = baseType;
    state_.typeId = typeId;
    state_.magicType = magicType;
}

engine::Ref<ColorBlock> ColorBlock::make(int row, int col, int baseType, int typeId, int magicType,
                                         PieceOwner* owner) {
    engine::Ref<ColorBlock> block(new ColorBlock(row, col, baseType, typeId, magicType, owner));
    block->autorelease();
    block->setUp();
    return block;
}

engine::Ref<ColorBlock> ColorBlock::createFixedGem(int row, int col, int colour, PieceOwner* owner) {
    return make(row, col, BLOCK_GEM, colour, MAGIC_NONE, owner);
}

engine::Ref<ColorBlock> ColorBlock::createFixedGemWithMagic(int row, int col, int colour, int magicType,
                                                            PieceOwner* owner) {
    return make(row, col, BLOCK_GEM, colour, magicType, owner);
}

engine::Ref<ColorBlock> ColorBlock::createRandomGem(int row, int col, int colourCount, PieceOwner* owner) {
    // A count below 1 would turn the random range 1..count upside down, so the piece falls back to
    // colour 1.
    if (colourCount < 1) {
        engine::log("RANDOM GEM WITH %d COLOURS at %d, %d: using colour 1", colourCount, row, col);
        colourCount = 1;
    }
    return make(row, col, BLOCK_GEM, Utils::randRange(1, colourCount), MAGIC_NONE, owner);
}

// These pieces have no colour, so the base type doubles as the type id. The cover comes after
// make(), and addCover() draws it itself.
engine::Ref<ColorBlock> ColorBlock::createBlock(int row, int col, int baseType, int coverType, int coverLevel,
                                                PieceOwner* owner) {
    engine::Ref<ColorBlock> block = make(row, col, baseType, baseType, MAGIC_NONE, owner);
    block->addCover(coverType, coverLevel);
    return block;
}

void ColorBlock::setUp() {
    setContentSize(engine::Size{kCellSize, kCellSize});
    setAnchorPoint(engine::Vec2{0.5f, 0.5f});
    setAnchorIgnored(false);
    showImage();
    showMagicEffect();
    updateCover();
    setPosition(cellPosition(editState().row, editState().col));
}

// --- queries ---------------------------------------------------------------------------------------

int ColorBlock::getHash() const {
    // Nine columns to a row: row 2, column 4 gives 22. BoardGrid::getHash() multiplies by 100 and
    // gives 204 for the same cell, so the two hashes must not be mixed.
    return state().row * kBoardColumns + state().col;
}

// Differs from getHash() while a lone piece falls, because its row and column change on arrival
// but its target changes at once.
int ColorBlock::getTargetHash() const {
    return state().targetRow * kBoardColumns + state().targetCol;
}

int ColorBlock::getTypeID() const {
    return state().getTypeID();
}

int ColorBlock::getTargetType() const {
    return state().getTargetType();
}

int ColorBlock::getScore() const {
    return state().getScore();
}

// --- rules ----------------------------------------------------------------------------------------

bool ColorBlock::isSameGemWith(const ColorBlock* other) const {
    return other && state().isSameGemWith(other->state());
}

bool ColorBlock::canCrush() const {
    return state().canCrush();
}

bool ColorBlock::canMove() const {
    return state().canMove();
}

bool ColorBlock::canCrushByAdjacent() const {
    return state().canCrushByAdjacent();
}

bool ColorBlock::hasCrushableCoverByAdjacent() const {
    return state().hasCrushableCoverByAdjacent();
}

int ColorBlock::getMaxCrushCount() const {
    return state().getMaxCrushCount();
}

std::vector<int> ColorBlock::getGoalMatchList() const {
    return state().getGoalMatchList();
}

// --- changes -----------------------------------------------------------------------------------------

void ColorBlock::addCover(int type, int level) {
    // The images are rebuilt only if the state reports that the cover was taken.
    if (editState().addCover(type, level)) updateCover();
}

void ColorBlock::changeType(int baseType, int typeId, int magicType) {
    editState().changeType(baseType, typeId, magicType);
    showChangedType();
}

// The overlay goes first whatever the new kind is; otherwise a line gem turned into a stone would
// keep its stripe. A gem then gets the overlay of its new kind, and a bird gets its cover images.
void ColorBlock::showChangedType() {
    showImage();
    removeMagicOverlay();
    if (state().baseType == BLOCK_GEM) {
        showMagicEffect();
    } else if (state().baseType == BLOCK_BIRD) {
        updateCover();
    }
}

void ColorBlock::setMagicEffect(int magicType) {
    // A plain wildcard keeps its kind. The test covers 3005 alone, so the combined wildcards
    // 3010..3013 can still be changed.
    if (state().magicType == MAGIC_WILDCARD) return;
    editState().setMagicEffect(magicType);
    showChangedMagic();
}

// Wildcard kinds swap the whole picture, while the others keep the colour picture and lay an
// overlay on it. The old overlay is removed here because showMagicEffect() replaces it just for
// column, row and cross.
void ColorBlock::showChangedMagic() {
    if (isWildCardLook(state().magicType)) setImageFrame(MAGIC_WILDCARD, false);
    removeMagicOverlay();
    showMagicEffect();
}

void ColorBlock::setCrushReason(int reason, long groupId) {
    editState().crushReason = reason;
    editState().groupId = groupId;
}

bool ColorBlock::addCrushSourceGroup(long groupId) {
    return editState().addCrushSourceGroup(groupId);
}

void ColorBlock::setTargetType(int colour) {
    editState().targetType = colour;
}

// --- hits --------------------------------------------------------------------------------------------

void ColorBlock::doCrushWithDelay(float delay) {
    if (board_) {
        // The board counts and times the hit itself, so the local timer below must not run as
        // well. With a stale handle the hit is dropped.
        if (BoardCore* board = heldBoard()) board->doCrushWithDelay(pieceId_, delay);
        return;
    }
    // A refused hit starts no timer. Each accepted one gets its own timer name from hitSerial_, so
    // two hits under way at once, say crush0 and crush1, stay separate. A negative delay counts as
    // 0.
    if (!state_.countHit()) return;
    // A timer, not an action: stopping the piece's animations (a swap, a hint) must never lose a hit.
    scheduleOnce("crush" + std::to_string(hitSerial_++), std::max(delay, 0.0f),
                 [this](float) { doCrushSelf(); });
}

void ColorBlock::doCrushSelf() {
    // The owner's callback may release the last reference to this piece, and the method must still
    // finish on a live object.
    engine::Ref<ColorBlock> keepAlive(this);
    // The state decides everything about the hit first; the lines below act on that result. The
    // order matters: cover picture, then dying, then the owner, who is thus told after the removal
    // has been scheduled.
    const PieceHit hit = state_.landHit();
    if (hit.coverBroken) {
        showCoverBroken(hit.broken.type, hit.broken.level);
        if (hit.unlocks)
            scheduleOnce("unlock", CorePiece::kUnlockDelay, [this](float) { state_.movable = true; });
    }
    if (hit.dies) onCrush();
    if (hit.hitsDone && owner_) owner_->onCrushBlockCallBack(this, state_.lastBroken);
}

// Cover images carry the cover code as their tag, which is how the old one is found. The level is
// the strength before the hit: a box of strength 2 leaves 1 and gets a new flashing image, a box
// of strength 1 leaves 0 and its image just goes.
void ColorBlock::showCoverBroken(int type, int levelBefore) {
    const int left = levelBefore - 1;
    engine::Node* image = childByTag(type);
    auto showNewStrength = [&] {
        if (image) removeChild(image);
        if (left > 0) {
            engine::Ref<engine::Sprite> next = FindUtils::getGem(type, left);
            next->setPosition(kChildCentre);
            addChild(next, type, type);
            flash(next.get());
        }
    };
    switch (type) {
        case COVER_EGG:
            SoundUtils::playBreakEgg();
            showNewStrength();
            break;
        case COVER_IRON:
            SoundUtils::playBreakIron();
            // A lock with strength left is redrawn like the other covers. On the last hit its
            // image stays a child for the 0.25 s of the fade and then removes itself.
            if (left > 0) {
                showNewStrength();
            } else {
                if (image) {
                    // Only the lock's own image goes (a bird keeps its egg); it shakes sideways only while it
                    // fades.
                    image->runAction(engine::Sequence::create(
                        engine::Spawn::create(ShakeAction::actionWithDuration(0.25f, 8.0f, 0.0f),
                                              engine::FadeOut::create(0.25f)),
                        engine::RemoveSelf::create()));
                }
            }
            break;
        case COVER_WOOD:
            SoundUtils::playBreakWood();
            showNewStrength();
            break;
        case COVER_COOKIE:
            SoundUtils::playBreakCookie();
            showNewStrength();
            break;
        default:
            showNewStrength();
            break;
    }
}

// Starts the dying picture and separately times the removal. The delay comes from the state, not
// from the length of the animation.
void ColorBlock::onCrush() {
    showDying();
    const float removeAfter = state().dyingTime();
    // A timer, like the hits: a stopped animation must not leave a dead piece on the board.
    scheduleOnce("destroy", removeAfter, [this](float) {
        editState().moving = false;
        // Leaving the parent can drop the last reference while this callback is still running on
        // the object.
        engine::Ref<ColorBlock> keepAlive(this);
        removeFromParent();
    });
}

// Picture and sound of a dying piece, with no change to its data. The overlay goes at once, while
// the image shrinks and a visible burst fades, both over 0.4 s.
void ColorBlock::showDying() {
    if (state().baseType == BLOCK_STONE) SoundUtils::playBreakStone();
    if (state().baseType == BLOCK_COOKIE) SoundUtils::playBreakCookie();
    setLocalZOrder(kZDying);
    removeMagicOverlay();
    if (engine::Node* image = childByTag(kTagImage)) {
        // An action still running on the image could work against the shrinking.
        image->stopAllActions();
        image->runAction(engine::ScaleTo::create(0.4f, 0.0f));
    }
    hideMagicBurst();
}

// --- pictures -------------------------------------------------------------------------------------

engine::Vec2 ColorBlock::cellPosition(int row, int col) const {
    return FindUtils::getBlockPosition(row, col);
}

// The old image is removed first, so the tag keeps naming a single child. Scaling goes by width
// and applies to both axes: a frame 230 wide is drawn at 0.5. A frame of width 0 is left unscaled,
// which avoids a division by zero.
void ColorBlock::setImageFrame(int code, bool scaleToCell) {
    if (engine::Node* old = childByTag(kTagImage)) removeChild(old);
    engine::Ref<engine::Sprite> image = FindUtils::getGem(code);
    image->setPosition(kChildCentre);
    const float width = image->contentSize().width;
    if (scaleToCell && width > 0.0f) image->setScale(kCellSize / width);
    addChild(image, kZImage, kTagImage);
}

void ColorBlock::showImage() {
    if (editState().baseType != BLOCK_GEM) {
        // Relies on the order of the codes: 1002..1005 have a frame named after the base type.
        // Others, such as BLOCK_NONE, are logged and lose their picture.
        if (editState().baseType >= BLOCK_SYMBOL && editState().baseType <= BLOCK_COOKIE) {
            setImageFrame(editState().baseType, true);
        } else {
            engine::log("PIECE of unknown kind %d at %d, %d: drawn without a picture", editState().baseType,
                        editState().row, editState().col);
            if (engine::Node* old = childByTag(kTagImage)) removeChild(old);
        }
        return;
    }
    // The first match wins: wildcard picture, then the goal code 3009, which leaves an existing
    // image alone, then the colour. A piece of kind 3009 with no image yet still gets its colour
    // picture.
    if (isWildCardLook(editState().magicType)) {
        setImageFrame(MAGIC_WILDCARD, false);
    } else if (editState().magicType == MAGIC_WILDCARD_LINE && childByTag(kTagImage)) {
        // A goal-code-only kind keeps whatever the piece showed.
    } else {
        setImageFrame(editState().typeId, true);
    }
}

void ColorBlock::removeMagicOverlay() {
    if (engine::Node* overlay = childByTag(kTagMagic)) removeChild(overlay);
}

void ColorBlock::flash(engine::Node* image) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(image))
        FindUtils::showHighlightForSprite(sprite, 0.05f, 0.0f, 1.0f);
}

// The cover code serves as both tag and drawing order, so iron (2003) lies over an egg (2002),
// matching the rule that the highest code is the outer cover. A cover at strength 0 loses its
// image and gets no new one, so calling this repeatedly is harmless.
void ColorBlock::updateCover() {
    for (const CoverInfo& cover : editState().covers.entries()) {
        if (cover.type == COVER_NONE) continue;
        if (engine::Node* old = childByTag(cover.type)) removeChild(old);
        if (cover.level > 0) {
            engine::Ref<engine::Sprite> image = FindUtils::getGem(cover.type, cover.level);
            image->setPosition(kChildCentre);
            addChild(image, cover.type, cover.type);
        }
    }
}

// Two separate steps: the overlay is for column, row and cross, while the pop from 1.4 to normal
// size covers 3002..3005 and so includes the plain wildcard. The pop scales the whole piece, not
// just its image.
void ColorBlock::showMagicEffect() {
    if (editState().magicType == MAGIC_COL || editState().magicType == MAGIC_ROW ||
        editState().magicType == MAGIC_CROSS) {
        removeMagicOverlay();
        engine::Ref<engine::Sprite> overlay = FindUtils::getGem(editState().magicType);
        overlay->setPosition(kChildCentre);
        addChild(overlay, kZMagic, kTagMagic);
    }
    if (editState().magicType >= MAGIC_COL && editState().magicType <= MAGIC_WILDCARD) {
        setScale(1.4f);
        runAction(engine::ScaleTo::create(0.2f, 1.0f));
    }
}

void ColorBlock::showMagicBurst() {
    engine::Node* burst = childByTag(kTagBurst);
    if (burst) {
        // A burst still on show is reused. Stopping its actions also cancels its pending removal,
        // so the new sequence has to end with its own.
        burst->stopAllActions();
    } else {
        engine::Ref<engine::Sprite> created = FindUtils::getBurst(8, engine::Size{300.0f, 300.0f});
        created->setPosition(kChildCentre);
        created->setOpacity(0);
        addChild(created, kZBurst, kTagBurst);
        burst = created.get();
    }
    burst->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.1f),
        engine::Spawn::create(
            engine::RotateBy::create(0.8f, 180.0f),
            engine::Sequence::create(engine::DelayTime::create(0.5f), engine::FadeOut::create(0.3f))),
        engine::RemoveSelf::create()));
}

void ColorBlock::hideMagicBurst() {
    engine::Node* burst = childByTag(kTagBurst);
    if (!burst || !burst->isVisible() || burst->opacity() == 0) return;
    // The running sequence would have removed the burst at its end; since it is stopped here, the
    // shorter one below must do so.
    burst->stopAllActions();
    burst->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::RotateBy::create(0.4f, 144.0f), engine::FadeOut::create(0.4f)),
        engine::RemoveSelf::create()));
}

// --- motion --------------------------------------------------------------------------------------

void ColorBlock::setTargetPosition(int row, int col, float delay) {
    if (board_) {
        if (BoardCore* board = heldBoard()) board->setTargetPosition(pieceId_, row, col, delay);
        return;
    }
    state_.checkFallTarget(row, col);
    // Just the target changes here. Row and column keep the old cell until updateDropPosition()
    // reports the arrival.
    state_.targetRow = row;
    state_.targetCol = col;
    // The landing bounce places the piece every frame: left running, it would hold a piece that
    // falls on right after landing in its old cell until the bounce ends.
    if (state_.startFall(delay)) stopActionByTag(kTagBounce);
}

bool ColorBlock::isDropping() const {
    return state().isDropping();
}

// One time step of a fall; true when the piece reaches its target in this step. A piece with a
// stale handle reports false.
bool ColorBlock::updateDropPosition(float dt) {
    if (board_) {
        BoardCore* board = heldBoard();
        return board && board->updateDropPosition(pieceId_, dt);
    }
    const engine::Vec2 target = cellPosition(state_.targetRow, state_.targetCol);
    // For a lone piece the node's position is the one that counts, since actions may have moved
    // it. It is copied into the state before the step and back afterwards.
    state_.x = positionX();
    state_.y = positionY();
    const bool arrived = state_.stepFall(dt, target.x, target.y);
    setPosition(state_.x, state_.y);
    if (arrived) {
        state_.row = state_.targetRow;
        state_.col = state_.targetCol;
    }
    return arrived;
}

// Puts a lone piece in its target cell and ends its movement. The cell is written again here, so
// the result does not depend on updateDropPosition() having done it.
void ColorBlock::onDropComplete() {
    if (board_) {
        if (BoardCore* board = heldBoard()) board->onDropComplete(pieceId_);
        return;
    }
    state_.row = state_.targetRow;
    state_.col = state_.targetCol;
    state_.moving = false;
}

void ColorBlock::playDropCompleteAnimation() {
    showLanding(state().targetRow, state().targetCol, state().speedY);
}

// The height of the bounce follows the landing speed: 1400 gives a rise of 6 units, 700 gives 3,
// and the sign does not matter. Going up takes 0.1 s and settling 0.2 s.
void ColorBlock::showLanding(int row, int col, float speedY) {
    const float restY = cellPosition(row, col).y;
    // An earlier bounce is stopped and the piece put at rest height, so that the new one starts
    // from the cell and not from somewhere in mid-air.
    stopActionByTag(kTagBounce);
    setPositionY(restY);
    const float rise = std::fabs(speedY) * 6.0f / 1400.0f;
    engine::Ref<engine::Sequence> bounce = engine::Sequence::create(
        engine::EaseAction::create(engine::EaseKind::ExponentialOut,
                                   engine::MoveTo::create(0.1f, engine::Vec2{positionX(), restY + rise})),
        engine::EaseAction::create(engine::EaseKind::BounceOut,
                                   engine::MoveTo::create(0.2f, engine::Vec2{positionX(), restY})));
    // The tag lets a new fall stop the bounce without touching the piece's other actions.
    bounce->setTag(kTagBounce);
    runAction(bounce);
    SoundUtils::playChipHit();
}

void ColorBlock::moveToPosByUserMove(int row, int col, float duration) {
    // On a board the board moves the piece and its Swapped event starts the slide (a slide started
    // here as well would be cut to its end by that one).
    if (board_) {
        if (BoardCore* board = heldBoard()) board->moveToPosByUserMove(pieceId_, row, col);
        return;
    }
    // The cell changes at once and the picture follows over the duration, so during the slide
    // queries already answer for the new cell.
    state_.row = state_.targetRow = row;
    state_.col = state_.targetCol = col;
    slideTo(row, col, duration);
}

void ColorBlock::slideTo(int row, int col, float duration) {
    // A slide that is due to end in this frame (the swap before a swap back) ends where it goes:
    // the board decides in the same frame, before the slide's last step.
    if (actionByTag(kTagSlide)) setPosition(slideEnd_);
    // This may cut a pop or an earlier slide halfway, with the piece still enlarged, hence the
    // reset of the scale.
    stopAllActions();
    setScale(1.0f);
    // Remembered so that the next slide can jump to this end if it interrupts this one.
    slideEnd_ = cellPosition(row, col);
    engine::Ref<engine::Spawn> slide =
        engine::Spawn::create(engine::MoveTo::create(duration, slideEnd_),
                              engine::Sequence::create(engine::ScaleTo::create(duration / 2.0f, 1.5f),
                                                       engine::ScaleTo::create(duration / 2.0f, 1.0f)));
    slide->setTag(kTagSlide);
    runAction(slide);
}

// The piece belongs to its new cell from the start, though the picture arrives only after
// shakeTime plus moveTime.
void ColorBlock::shakeAndMoveToPos(int row, int col, float shakeTime, float moveTime) {
    stopAllActions();
    setScale(1.0f);
    setPosForShuffle(row, col);
    runAction(engine::Sequence::create(ShakeAction::actionWithDuration(shakeTime, 5.0f),
                                       engine::MoveTo::create(moveTime, cellPosition(row, col))));
}

void ColorBlock::setPosForShuffle(int row, int col) {
    // On a board the cell changes through the board, which keeps its cell index in step.
    if (board_) {
        if (BoardCore* board = heldBoard()) board->placeInCell(pieceId_, row, col);
        return;
    }
    editState().row = editState().targetRow = row;
    editState().col = editState().targetCol = col;
}

// Moves the picture to the cell the piece already has, so setPosForShuffle() must come first.
// Returns the seconds the animation takes, 0 when the piece is placed at once. The random wait
// lies between 0.01 and 1 s.
float ColorBlock::doMoveForShuffle(bool animate) {
    if (!animate) {
        showShuffleTo(state().row, state().col, -1.0f);
        return 0.0f;
    }
    showShuffleTo(state().row, state().col, static_cast<float>(Utils::randRange(1, 100)) / 100.0f);
    return 2.5f;
}

// A negative wait means no animation. With a wait of 0.3 the piece has shrunk away at 0.8 s, stays
// hidden for 1.2 s, changes place at 2.0 s and is full size at 2.5 s. The wait must not exceed
// 1.5, or the hidden pause would become negative.
void ColorBlock::showShuffleTo(int row, int col, float wait) {
    const engine::Vec2 destination = cellPosition(row, col);
    if (wait < 0.0f) {
        setPosition(destination);
        return;
    }
    // Every piece takes 2.5 s in all, whatever its random start, so all reappear together.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(wait),
        engine::EaseAction::create(engine::EaseKind::BackIn, engine::ScaleTo::create(0.5f, 0.0f)),
        engine::DelayTime::create(2.0f - 0.5f - wait), engine::Place::create(destination),
        engine::EaseAction::create(engine::EaseKind::BackOut, engine::ScaleTo::create(0.5f, 1.0f))));
}

// --- following a board core piece ---------------------------------------------------------------

CorePiece& ColorBlock::editState() {
    // heldBoard() has logged a stale handle already.
    if (BoardCore* board = heldBoard()) return board->editPiece(pieceId_);
    // Reached by a lone piece and also by one with a stale handle. In the second case a change
    // lands in the local copy and the board does not see it.
    return state_;
}

// An id means something only together with the numbering it was taken from, as after a renumbering
// it may name another piece. Null makes the forwarding methods do nothing. For a lone piece
// staleState() logs nothing, because board_ is null.
BoardCore* ColorBlock::heldBoard() const {
    if (board_ && board_->holds(pieceId_, numbering_)) return board_;
    staleState();
    return nullptr;
}

// The flag limits the message to one per piece, as drawing may ask for the state every frame.
const CorePiece& ColorBlock::staleState() const {
    if (board_ && !staleLogged_) {
        staleLogged_ = true;
        engine::log(
            "PIECE picture names piece %d of an earlier numbering of the board: drawn from its last "
            "known state",
            pieceId_);
    }
    return state_;
}

// The board must not be null. All three parts of the handle are set before drawing, because
// showImage() and updateCover() read through it. The position comes from the piece's own x and y,
// not from its cell, so a piece taken over in mid-fall appears where it is.
void ColorBlock::followPiece(BoardCore* board, int id) {
    board_ = board;
    pieceId_ = id;
    numbering_ = board->numbering();
    showImage();
    updateCover();
    setPosition(state().x, state().y);
}

// Copies the core piece's position to the picture during a fall, plus once after it ends, so the
// resting place is shown too. After that the position is left to slides and bounces. With
// whileMoving set, that last copy is skipped and showingFall_ stays true for a later call.
void ColorBlock::showFallPosition(bool whileMoving) {
    const CorePiece& piece = state();
    if (!piece.moving && (whileMoving || !showingFall_)) return;
    // A fall that starts during the landing bounce starts where the bounce has the piece, and the
    // bounce stops.
    if (piece.moving && !showingFall_) stopActionByTag(kTagBounce);
    showingFall_ = piece.moving;
    setPosition(piece.x, piece.y);
}

// Call this after the board has renumbered: the new id is paired with the board's current
// numbering, and with the old one the handle would count as stale.
void ColorBlock::renumberPiece(int id) {
    pieceId_ = id;
    if (board_) numbering_ = board_->numbering();
}

// Turns the piece back into a lone one. Its state is copied out while the handle still holds, so
// this must come before board_ is cleared. With a stale handle the older local state stays, since
// the id may belong to another piece.
void ColorBlock::stopFollowing() {
    if (!board_) return;
    if (board_->holds(pieceId_, numbering_)) state_ = board_->piece(pieceId_);
    board_ = nullptr;
    pieceId_ = -1;
}
