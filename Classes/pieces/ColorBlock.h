#pragma once

#include <vector>

#include "board/core/BoardCore.h"
#include "board/core/CorePiece.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "level/CoverInfo.h"
#include "pieces/BlockTypes.h"
#include "pieces/CoverStack.h"
#include "pieces/coverCrushInfo.h"

class BoardCore;
class PieceOwner;

namespace engine {
class Sprite;
}

// One piece standing in a board cell: a gem (maybe carrying a special kind), a treasure, a stone,
// a bird in its egg or a cookie block, with its covers. It keeps its logical cell and the cell it
// falls towards, counts the hits scheduled against it, knows when they will destroy it, breaks one
// cover layer per hit, draws itself from sprite frames and reports to its owner when its hits are
// done. A node of 115 x 115 units, anchor at its centre, placed at its cell's centre.
//
// On the play field a piece is the picture of a board core piece: it follows that piece by id and
// every query reads the core, which alone decides what happens to it. A piece off the board (a
// gallery picture, a piece under test) keeps a piece state of its own and runs the piece's own
// rules on the frame clock. The rules touch no drawing; the pictures hang off them.
class ColorBlock : public engine::Node {
  public:
    // Tags and drawing order of the piece's children.
    static constexpr int kTagImage = 2;
    static constexpr int kZImage = 3;
    static constexpr int kTagMagic = 13;
    static constexpr int kZMagic = 5;
    static constexpr int kTagBurst = 5;
    static constexpr int kZBurst = 2;
    // Drawing order of a piece playing its destruction.
    static constexpr int kZDying = 201;

    // Gem of the given colour.
    static engine::Ref<ColorBlock> createFixedGem(int row, int col, int colour, PieceOwner* owner);
    // Gem of the given colour carrying a special kind.
    static engine::Ref<ColorBlock> createFixedGemWithMagic(int row, int col, int colour, int magicType,
                                                           PieceOwner* owner);
    // Gem whose colour is drawn uniformly from 1..colourCount with the run's generator.
    static engine::Ref<ColorBlock> createRandomGem(int row, int col, int colourCount, PieceOwner* owner);
    // Piece of any kind (its type id is the kind's code) wearing one cover.
    static engine::Ref<ColorBlock> createBlock(int row, int col, int baseType, int coverType, int coverLevel,
                                               PieceOwner* owner);

    // --- cell ---------------------------------------------------------------------------------
    int getRow() const { return state().row; }
    int getCol() const { return state().col; }
    int getTargetRow() const { return state().targetRow; }
    int getTargetCol() const { return state().targetCol; }
    // Position hash of the cell: row * 9 + col.
    int getHash() const;
    // Position hash of the target cell.
    int getTargetHash() const;

    // --- kind -----------------------------------------------------------------------------------
    int getBlockType() const { return state().baseType; }
    bool isGem() const { return state().baseType == BLOCK_GEM; }
    bool isSymbol() const { return state().baseType == BLOCK_SYMBOL; }
    bool isStone() const { return state().baseType == BLOCK_STONE; }
    bool isBird() const { return state().baseType == BLOCK_BIRD; }
    bool isCookie() const { return state().baseType == BLOCK_COOKIE; }
    // Colour of a gem (0 for a wild card); the kind's code for other pieces.
    int getTypeID() const;
    int getMagicType() const { return state().magicType; }
    // True when the gem carries a special kind.
    bool isMagic() const { return state().magicType != MAGIC_NONE; }
    // Colour a wild card clears; -1 (every colour) for two swapped wild cards.
    int getTargetType() const;
    // Points the destroyed piece is worth: 30 line, 50 cross, 100 wild card, else 10.
    int getScore() const;

    // --- crushing state ---------------------------------------------------------------------------
    // True when the hits scheduled so far will destroy the piece.
    bool isDead() const { return state().dead; }
    // True while hits are scheduled and not yet landed.
    bool hasCrushMark() const { return state().crushCount > 0; }
    int getCrushCount() const { return state().crushCount; }
    int getCrushReason() const { return state().crushReason; }
    long getGroupID() const { return state().groupId; }

    // --- rules ------------------------------------------------------------------------------------
    // True when both are gems of one colour, neither a wild card nor boxed in wood.
    bool isSameGemWith(const ColorBlock* other) const;
    // True for a piece kind that is not dead yet.
    bool canCrush() const;
    // False for cookie blocks and pieces held by a cover; else false only while freshly unlocked.
    bool canMove() const;
    // True when a destroyed neighbouring gem may hit this piece.
    bool canCrushByAdjacent() const;
    // True when the outer cover is an egg shell, a wooden box or a cookie layer.
    bool hasCrushableCoverByAdjacent() const;
    // Number of hits that destroy the piece.
    int getMaxCrushCount() const;
    // Type of the outer cover (COVER_NONE when no cover has strength left).
    int getCoverTypeOuter() const { return state().covers.outerType(); }
    // Strength of the outer cover (0 when none).
    int getCoverLevelOuter() const { return state().covers.outerLevel(); }
    // Sum of every cover's strength.
    int getCoverLevelTotal() const { return state().covers.totalLevel(); }
    // The covers, sorted by type.
    const std::vector<CoverInfo>& getCovers() const { return state().covers.entries(); }
    // Goal codes the destroyed piece counts for.
    std::vector<int> getGoalMatchList() const;

    // --- changes ----------------------------------------------------------------------------------
    // Adds a cover (kept sorted by type) and redraws the covers.
    void addCover(int type, int level);
    // Turns the piece into another kind, colour and special kind in place, and redraws it.
    void changeType(int baseType, int typeId, int magicType);
    // Gives the gem a special kind (a wild card stays a wild card) and redraws the overlay.
    void setMagicEffect(int magicType);
    // Sets why the piece is crushed and the eliminate group that does it.
    void setCrushReason(int reason, long groupId);
    // Records a group that hit the piece through a neighbour; false when it was recorded before.
    bool addCrushSourceGroup(long groupId);
    // Sets the colour a wild card will clear.
    void setTargetType(int colour);
    // Schedules one hit that lands `delay` seconds from now (on the board core for a piece that
    // follows one).
    void doCrushWithDelay(float delay);

    // --- pictures ---------------------------------------------------------------------------------
    // Redraws every cover image from the cover list.
    void updateCover();
    // Adds the special overlay and pops the piece for a special kind.
    void showMagicEffect();
    // Shows the rotating burst behind a freshly made special.
    void showMagicBurst();
    // Fades out the burst, when it is showing.
    void hideMagicBurst();

    // --- motion -----------------------------------------------------------------------------------
    // Sets the cell to fall towards; a resting piece starts falling after `delay` seconds (on the
    // board core for a piece that follows one).
    void setTargetPosition(int row, int col, float delay);
    // True when the piece is not dead and its cell differs from its target cell.
    bool isDropping() const;
    // True while the piece falls or slides under the frame update.
    bool isMoving() const { return state().moving; }
    // Advances a fall by one frame; true when the target cell was reached in this frame (on the
    // board core for a piece that follows one, as is ending a fall).
    bool updateDropPosition(float dt);
    // Ends a fall: the target cell becomes the cell and the piece stops moving.
    void onDropComplete();
    // Plays the landing bounce and its sound.
    void playDropCompleteAnimation();
    // The landing bounce in a cell after a fall at `speedY`, and its sound.
    void showLanding(int row, int col, float speedY);
    float getSpeedX() const { return state().speedX; }
    float getSpeedY() const { return state().speedY; }
    void setSpeedY(float speed) { editState().speedY = speed; }
    float getDropDelay() const { return state().dropDelay; }
    // The swap: the cell changes at once and the picture slides there over `duration` (on a board,
    // over the board's swap time, when the view plays the board's Swapped event).
    void moveToPosByUserMove(int row, int col, float duration);
    // The shuffle: the cell changes at once, the picture shakes and then glides there.
    void shakeAndMoveToPos(int row, int col, float shakeTime, float moveTime);
    // Sets cell and target cell at once without moving the picture.
    void setPosForShuffle(int row, int col);
    // Moves the picture to the cell (shrinking away and popping up there when animated);
    // answers the seconds the motion takes.
    float doMoveForShuffle(bool animate);

    // The piece's state as the board's rules read it: the core's piece when it follows one (its
    // last known state, after one log line, when the handle names a piece of an older numbering).
    const CorePiece& state() const {
        return board_ && board_->holds(pieceId_, numbering_) ? board_->piece(pieceId_) : staleState();
    }

    // --- following a board core piece -----------------------------------------------------------
    // Draws the core's piece `id` from now on; queries and changes go to the core.
    void followPiece(BoardCore* board, int id);
    // The core numbered its pieces afresh: the followed piece is now `id`.
    void renumberPiece(int id);
    // The piece left the board: keeps its last state and follows nothing any more.
    void stopFollowing();
    // Id of the followed core piece (-1 when none).
    int pieceId() const { return board_ ? pieceId_ : -1; }
    // Redraws the piece after its kind, colour or special changed on the core.
    void showChangedType();
    // Redraws the special overlay after a bonus gave the gem a special.
    void showChangedMagic();
    // A cover layer broke: its sound, and the layer shown with its new strength or taken away.
    void showCoverBroken(int type, int levelBefore);
    // The destruction: the breaking sound of a stone or cookie, then the piece shrinks away.
    void showDying();
    // The picture slides to a cell in `duration` (popping up and back), as a swap shows it.
    void slideTo(int row, int col, float duration);
    // The rearrangement's motion to a cell: after `wait` s it shrinks away and pops up there.
    void showShuffleTo(int row, int col, float wait);
    // Places the picture where the core's fall has the piece (and, unless `whileMoving`, once more
    // in the frame it comes to rest).
    void showFallPosition(bool whileMoving = false);
    // A timed motion (a swap, a rearrangement) takes the picture to its cell: no fall to follow.
    void stopShowingFall() { showingFall_ = false; }

    // The play field this piece reports to.
    PieceOwner* getOwner() const { return owner_; }

  protected:
    ColorBlock(int row, int col, int baseType, int typeId, int magicType, PieceOwner* owner);
    // Builds the pictures: piece image, special overlay, covers; places the piece in its cell.
    void setUp();

  private:
    static engine::Ref<ColorBlock> make(int row, int col, int baseType, int typeId, int magicType,
                                        PieceOwner* owner);

    // Lands one scheduled hit on the piece's own state and shows what it did.
    void doCrushSelf();
    // Starts the destruction: the piece shrinks away and leaves its parent.
    void onCrush();

    // Shows the piece image for the current kind, colour and special kind.
    void showImage();
    void setImageFrame(int code, bool scaleToCell);
    void removeMagicOverlay();
    void flash(engine::Node* image);
    engine::Vec2 cellPosition(int row, int col) const;

    // What changes go to: the followed core piece, else the piece's own state.
    CorePiece& editState();

    // The piece's own state, for a piece that follows no core piece.
    CorePiece state_;
    // What is read when no core piece is followed, or when the handle went stale.
    const CorePiece& staleState() const;
    // The followed board while the handle is good; nullptr (after the one log line) otherwise.
    BoardCore* heldBoard() const;

    BoardCore* board_ = nullptr;
    int pieceId_ = -1;
    uint32_t numbering_ = 0;  // the board's numbering the id was given in
    mutable bool staleLogged_ = false;
    bool showingFall_ = false;
    // Where the running slide (a swap) ends.
    engine::Vec2 slideEnd_;
    PieceOwner* owner_ = nullptr;

    // Numbers the pending hit timers, so several hits can wait at once.
    unsigned hitSerial_ = 0;
};
