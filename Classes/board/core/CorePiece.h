#pragma once

#include <cstdint>
#include <vector>

#include "board/core/PieceHit.h"
#include "pieces/BlockTypes.h"
#include "pieces/CoverStack.h"
#include "pieces/coverCrushInfo.h"

// One piece of the board core: its kind, colour and special kind, covers, the cell it stands in
// and the cell it falls to, its fall, and the hits scheduled against it. Plain data with the
// piece's own rules; the board moves it.
struct CorePiece {
    // Seconds after its last iron lock broke before a piece may move again.
    static constexpr float kUnlockDelay = 0.4f;

    int id = -1;
    // Place in the look-up order: pieces are met in order of arrival, dying ones after the others.
    int z = 0;
    uint64_t arrival = 0;

    int row = 0;
    int col = 0;
    int targetRow = 0;
    int targetCol = 0;
    int baseType = BLOCK_GEM;
    int typeId = 0;
    int magicType = MAGIC_NONE;
    CoverStack covers;

    bool dead = false;
    int crushCount = 0;
    int crushReason = CRUSH_REASON_NONE;
    long groupId = 0;
    std::vector<long> crushSourceGroups;
    int targetType = 0;
    coverCrushInfo lastBroken;

    bool moving = false;
    bool movable = true;
    float speedX = 0.0f;
    float speedY = 0.0f;
    float dropDelay = 0.0f;
    // Where the piece is drawn (the centre, in board units); a fall moves it frame by frame.
    float x = 0.0f;
    float y = 0.0f;

    // The landing bounce moves the piece up and back for 0.3 s; a fall starting meanwhile starts
    // from where the bounce has it.
    bool bouncing = false;
    float bounceElapsed = 0.0f;
    int bounceStep = 0;  // 0: rising, 1: falling back
    bool bounceStepStarted = false;
    float bounceFrom = 0.0f;
    float bounceTop = 0.0f;
    float bounceRest = 0.0f;

    uint64_t order() const { return (static_cast<uint64_t>(z) << 48) | arrival; }
    int hash() const { return row * 9 + col; }
    bool isGem() const { return baseType == BLOCK_GEM; }
    // Colour of a gem (0 for a wild card); the kind's code for other pieces.
    int getTypeID() const;
    // Colour a wild card clears; -1 (every colour) for two swapped wild cards.
    int getTargetType() const;
    // Points the destroyed piece is worth.
    int getScore() const;
    // True when both are gems of one colour, neither a wild card nor boxed in wood.
    bool isSameGemWith(const CorePiece& other) const;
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
    // Goal codes the destroyed piece counts for.
    std::vector<int> getGoalMatchList() const;
    // True when the piece is not dead and its cell differs from its target cell.
    bool isDropping() const { return !dead && (row != targetRow || col != targetCol); }
    // Logs a target cell a fall cannot reach (sideways only on a diagonal).
    void checkFallTarget(int row, int col) const;
    // After the target cell was set: a resting piece that must move to it starts falling after
    // `delay` seconds; true when a fall starts now.
    bool startFall(float delay);
    // Steps a falling piece's speeds by `dt` (gravity, capped, and sideways towards a diagonal
    // target); false while its drop delay still holds it.
    bool stepFallSpeed(float dt);
    // One frame of a fall from where the piece is drawn (`x`, `y`) towards where its target cell is
    // drawn; true when it got there in this frame (then drawn there; the cell itself is the
    // caller's to change).
    bool stepFall(float dt, float targetX, float targetY);
    // Adds a cover (false when it is no cover); an iron lock holds the piece.
    bool addCover(int type, int level);
    // Turns the piece into another kind, colour and special kind in place.
    void changeType(int newBase, int newType, int newMagic);
    // Gives the gem a special kind (a wild card stays a wild card).
    void setMagicEffect(int magic);
    // Records a group that hit the piece through a neighbour; false when it was recorded before.
    bool addCrushSourceGroup(long group);
    // Counts one hit to land later (the last one needed marks the piece dead at once); false, and
    // nothing counted, for a piece that can no longer be hit.
    bool countHit();
    // Lands one counted hit: breaks a cover layer or destroys the piece, by kind, and answers what
    // happened. `lastBroken` then holds the record the piece reports when its hits are done.
    PieceHit landHit();
    // Seconds a destroyed piece takes to shrink away before it leaves the board.
    float dyingTime() const;
};
