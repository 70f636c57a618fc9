/*
 * Holds the rules one board piece applies to itself: what it matches, which hits it takes, what it
 * is worth and how it falls. A hit goes through two steps: countHit books it and may mark the
 * piece dead, then landHit later breaks a cover or reports the death through a PieceHit. The two
 * share crushCount, the number of booked hits that have not landed. A fall begins with startFall
 * once the target cell is set, and stepFall then advances it each frame. Row, column and the
 * moving flag are not updated on arrival, so the caller has to do that.
 */
#include "board/core/CorePiece.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Log.h"

namespace {
constexpr float kShrinkTime = 0.4f;
constexpr float kWildCardShrinkTime = 0.6f;
}  // namespace

int CorePiece::getTypeID() const {
    if (baseType == BLOCK_GEM && magicType == MAGIC_WILDCARD) return 0;
    return typeId;
}

int CorePiece::getTargetType() const {
    return magicType == MAGIC_WILDCARD_WILDCARD ? -1 : targetType;
}

int CorePiece::getScore() const {
    switch (magicType) {
        case MAGIC_COL:
        case MAGIC_ROW:
            return 30;
        case MAGIC_CROSS:
            return 50;
        case MAGIC_WILDCARD:
            return 100;
        // Combined kinds such as MAGIC_CROSS_CROSS land here too and score 10, like a plain gem.
        default:
            return 10;
    }
}

// Compares the raw typeId, so wild cards must be ruled out first. Wood blocks a match only as the
// outer cover.
bool CorePiece::isSameGemWith(const CorePiece& other) const {
    if (covers.outerType() == COVER_WOOD || other.covers.outerType() == COVER_WOOD) return false;
    if (!isGem() || !other.isGem()) return false;
    if (magicType == MAGIC_WILDCARD || other.magicType == MAGIC_WILDCARD) return false;
    return typeId == other.typeId;
}

bool CorePiece::canCrush() const {
    return baseType >= BLOCK_GEM && baseType <= BLOCK_COOKIE && !dead;
}

bool CorePiece::canMove() const {
    if (baseType == BLOCK_COOKIE) return false;
    if (covers.hasStrengthIn(COVER_EGG, COVER_COOKIE)) return false;
    return movable;
}

bool CorePiece::hasCrushableCoverByAdjacent() const {
    const int outer = covers.outerType();
    return outer == COVER_EGG || outer == COVER_WOOD || outer == COVER_COOKIE;
}

// A bare gem or symbol ignores a neighbour's destruction, while a bare stone, bird or cookie block
// is hit by it. Under covers, all of them need an outer cover that neighbours can break.
bool CorePiece::canCrushByAdjacent() const {
    if (dead) return false;
    switch (baseType) {
        case BLOCK_GEM:
        case BLOCK_SYMBOL:
            return hasCrushableCoverByAdjacent();
        case BLOCK_STONE:
        case BLOCK_BIRD:
        case BLOCK_COOKIE:
            return !covers.hasStrength() || hasCrushableCoverByAdjacent();
        default:
            return false;
    }
}

// Computed from the covers as they are now, so the answer shrinks as layers break. With a total
// cover level of 2, a gem needs 3 hits and a bird 2.
int CorePiece::getMaxCrushCount() const {
    switch (baseType) {
        case BLOCK_GEM:
        case BLOCK_SYMBOL:
        case BLOCK_STONE:
        case BLOCK_COOKIE:
            return covers.totalLevel() + 1;
        case BLOCK_BIRD:
            // Breaking the egg frees the bird: no extra hit on the bird itself.
            return covers.totalLevel();
        default:
            return 0;
    }
}

std::vector<int> CorePiece::getGoalMatchList() const {
    if (baseType != BLOCK_GEM) {
        // Pieces other than gems count for a goal only once no cover strength is left; gems count
        // whatever covers them.
        const bool bare = !covers.hasStrength();
        if (bare && baseType >= BLOCK_SYMBOL && baseType <= BLOCK_COOKIE) return {baseType};
        return {};
    }
    const int colour = typeId;
    switch (magicType) {
        case MAGIC_NONE:
            return {colour};
        case MAGIC_COL:
        case MAGIC_ROW:
        case MAGIC_CROSS:
            return {colour, magicType};
        case MAGIC_WILDCARD:
            return {MAGIC_WILDCARD};
        case MAGIC_LINE_LINE:
            return {colour, MAGIC_ROW, MAGIC_COL, MAGIC_LINE_LINE};
        case MAGIC_LINE_CROSS:
            return {colour, MAGIC_LINE_CROSS, MAGIC_CROSS, MAGIC_ROW, MAGIC_COL};
        case MAGIC_CROSS_CROSS:
            // MAGIC_CROSS is listed twice, once for each of the two crosses joined, so the list
            // must not be reduced to unique codes.
            return {colour, MAGIC_CROSS, MAGIC_CROSS, MAGIC_CROSS_CROSS};
        case MAGIC_WILDCARD_ROW:
            return {MAGIC_WILDCARD, MAGIC_ROW, MAGIC_WILDCARD_LINE};
        case MAGIC_WILDCARD_COL:
            return {MAGIC_WILDCARD, MAGIC_COL, MAGIC_WILDCARD_LINE};
        case MAGIC_WILDCARD_CROSS:
            return {MAGIC_WILDCARD, MAGIC_CROSS, MAGIC_WILDCARD_CROSS};
        case MAGIC_WILDCARD_WILDCARD:
            return {MAGIC_WILDCARD, MAGIC_WILDCARD, MAGIC_WILDCARD_WILDCARD};
        default:  // MAGIC_WILDCARD_LINE is a goal code only
            return {};
    }
}

bool CorePiece::addCover(int type, int level) {
    if (!covers.add(type, level)) return false;
    for (const CoverInfo& cover : covers.entries()) {
        if (cover.type == COVER_IRON && cover.level > 0) movable = false;
    }
    return true;
}

void CorePiece::changeType(int newBase, int newType, int newMagic) {
    baseType = newBase;
    typeId = newType;
    magicType = newMagic;
    if (baseType == BLOCK_BIRD) addCover(COVER_EGG, 3);
}

void CorePiece::setMagicEffect(int magic) {
    if (magicType == MAGIC_WILDCARD) return;
    magicType = magic;
}

bool CorePiece::addCrushSourceGroup(long group) {
    if (std::find(crushSourceGroups.begin(), crushSourceGroups.end(), group) != crushSourceGroups.end())
        return false;
    crushSourceGroups.push_back(group);
    return true;
}

void CorePiece::checkFallTarget(int toRow, int toCol) const {
    const int rows = std::abs(toRow - row);
    // Moving 2 rows and 2 columns passes, as does a straight drop; 2 rows and 1 column is logged.
    // The target is left unchanged either way.
    const int cols = std::abs(toCol - col);
    if (cols != 0 && cols != rows) engine::log("DROP TO DIFFERENT COL, BUG");
}

bool CorePiece::startFall(float delay) {
    // A piece already falling keeps its speed and delay when its target changes, and the caller
    // gets false.
    if (moving) return false;
    moving = !dead && (targetRow != row || targetCol != col);
    speedY = -250.0f;
    dropDelay = delay;
    return moving;
}

bool CorePiece::stepFallSpeed(float dt) {
    dropDelay -= dt;
    if (dropDelay > 0.0f) return false;
    // From the starting -250, a fall reaches the -1400 cap after 1.15 seconds. Down is negative.
    speedY = std::max(speedY - 1000.0f * dt, -1400.0f);
    speedX = 0.0f;
    // Sideways as fast as downwards, so a diagonal fall crosses one column per row.
    if (targetCol > col) {
        speedX = -speedY;
    } else if (targetCol < col) {
        speedX = speedY;
    }
    return true;
}

bool CorePiece::stepFall(float dt, float targetX, float targetY) {
    if (!stepFallSpeed(dt)) return false;
    const float newY = y + speedY * dt;
    const float newX = speedX != 0.0f ? x + speedX * dt : x;
    // Only the height decides arrival. If the step would take y from 100 to 70 and the target is
    // at 75, the piece snaps to the target in both axes, which removes any overshoot.
    if (targetY >= newY) {
        x = targetX;
        y = targetY;
        return true;
    }
    x = newX;
    y = newY;
    return false;
}

bool CorePiece::countHit() {
    if (!canCrush()) {
        engine::log("SHOULD NOT CALL CRUSH ANYMORE, bug?");
        return false;
    }
    // A missing reason is only logged; the hit still counts.
    if (crushReason == CRUSH_REASON_NONE) engine::log("BUG: CRUSH REASON NOT SET...");
    // Compared with the hits still needed, not with a lifetime total: landing a hit lowers both
    // crushCount and the cover level. A gem with one cover level dies on its second hit, whether
    // or not the first has landed by then.
    ++crushCount;
    // Marked at once, so searches made before the hit lands already skip the piece.
    if (crushCount >= getMaxCrushCount()) dead = true;
    return true;
}

PieceHit CorePiece::landHit() {
    PieceHit hit;
    const coverCrushInfo destroyed{COVER_NONE, 0};
    auto reduceCoverLevel = [&] {
        const std::optional<coverCrushInfo> broken = covers.breakOuter();
        lastBroken = broken.value_or(coverCrushInfo{});
        if (!broken) return;
        hit.coverBroken = true;
        hit.broken = *broken;
        // The record carries the level before this hit, so an iron lock at level 1 unlocks and one
        // at level 2 does not. The movable flag stays false here; the caller acts on the unlock.
        hit.unlocks = broken->type == COVER_IRON && broken->level - 1 <= 0;
    };
    switch (baseType) {
        case BLOCK_GEM:
        case BLOCK_SYMBOL:
        case BLOCK_STONE:
        case BLOCK_COOKIE:
            // A treasure breaks its covers like a gem: its hit count includes them.
            if (covers.hasStrength()) {
                reduceCoverLevel();
            } else {
                lastBroken = destroyed;
                hit.dies = true;
            }
            break;
        case BLOCK_BIRD:
            // The hit that breaks the last shell frees the bird at once.
            if (covers.hasStrength()) reduceCoverLevel();
            if (!covers.hasStrength()) {
                // Replaces the shell's record in lastBroken, while hit.broken keeps it, so one hit
                // can report both a broken cover and a death.
                lastBroken = destroyed;
                hit.dies = true;
            }
            break;
        default:
            break;
    }
    --crushCount;
    // True only when no booked hit is left to land. With two booked, the first landing gives false
    // and the second true.
    hit.hitsDone = crushCount == 0;
    if (crushCount < 0) engine::log("把自己crush成负数了...BUG!!!!!");
    return hit;
}

float CorePiece::dyingTime() const {
    return magicType == MAGIC_WILDCARD ? kWildCardShrinkTime : kShrinkTime;
}
