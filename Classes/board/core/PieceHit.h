#pragma once

#include "pieces/coverCrushInfo.h"

// What one landed hit did to a piece, in the order it happened: a cover layer broke (and, when it
// was the last iron lock, the piece moves again after the unlock wait), then the piece started its
// destruction, then its last scheduled hit was in.
struct PieceHit {
    bool coverBroken = false;
    // The layer broken and the strength it had before the hit (when `coverBroken`).
    coverCrushInfo broken;
    bool unlocks = false;
    bool dies = false;
    bool hitsDone = false;
};
