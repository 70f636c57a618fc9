#pragma once

#include "pieces/BlockTypes.h"

// What a piece reports to its owner when its scheduled hits have all landed: the cover broken by
// the last hit (COVER_NONE when that hit destroyed the piece) and the strength that layer had
// before the hit.
struct coverCrushInfo {
    int type = COVER_NONE;
    int level = 0;

    bool operator==(const coverCrushInfo&) const = default;
};
