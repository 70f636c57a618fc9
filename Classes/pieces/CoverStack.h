#pragma once

#include <optional>
#include <vector>

#include "level/CoverInfo.h"
#include "pieces/coverCrushInfo.h"

// The covers a piece wears, kept sorted by cover type (smaller code first, equal types in the order
// they were added). Plain rules only: which layer is outside, how much strength is left, breaking
// the outer layer. The piece draws the images from it.
class CoverStack {
  public:
    // Appends a cover and re-sorts by type. A type outside COVER_NONE..COVER_COOKIE or a negative
    // strength is refused with a log line; a COVER_NONE entry always holds strength 0.
    bool add(int type, int level);
    // Removes every cover.
    void clear() { covers_.clear(); }

    // Type of the last cover with strength above 0; COVER_NONE when there is none.
    int outerType() const;
    // Strength of that cover; 0 when there is none.
    int outerLevel() const;
    // Sum of all strengths.
    int totalLevel() const;
    // True when a cover of a type in [fromType, toType] has strength above 0.
    bool hasStrengthIn(int fromType, int toType) const;
    // True when any cover has strength above 0.
    bool hasStrength() const { return totalLevel() > 0; }

    // Takes one strength off the outer cover: its type and the strength it had before the hit;
    // nothing when no cover has strength left.
    std::optional<coverCrushInfo> breakOuter();

    // The covers, sorted.
    const std::vector<CoverInfo>& entries() const { return covers_; }

  private:
    int outerIndex() const;

    std::vector<CoverInfo> covers_;
};
