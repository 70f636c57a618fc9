#pragma once

#include "pieces/coverCrushInfo.h"

class ColorBlock;
class GroundBlock;

// The play field as the pieces see it: the two reports a piece or a ground tile sends back.
// The owner's layers hold the pieces, so the owner outlives every piece that calls it.
class PieceOwner {
  public:
    virtual ~PieceOwner() = default;

    // A piece's scheduled hits have all landed; info names the layer the last hit broke.
    virtual void onCrushBlockCallBack(ColorBlock* block, coverCrushInfo info) = 0;
    // A ground tile lost one strength; level is the strength it had before the hit.
    virtual void onCrushGroundCallBack(GroundBlock* ground, int level) = 0;
};
