/*
 * Keeps a piece's cover layers sorted by type and wears them down from the outside in. Questions
 * about the outer cover go through one backwards search that skips layers at strength 0, so spent
 * layers can stay in the list.
 */
#include "pieces/CoverStack.h"

#include <algorithm>

#include "engine/Log.h"

bool CoverStack::add(int type, int level) {
    if (type < COVER_NONE || type > COVER_COOKIE || level < 0) {
        engine::log("COVER REFUSED: type %d with strength %d is not a cover", type, level);
        return false;
    }
    CoverInfo cover;
    cover.type = type;
    cover.level = type == COVER_NONE ? 0 : level;
    covers_.push_back(cover);
    // A stable sort keeps covers that compare equal in the order they were added.
    std::stable_sort(covers_.begin(), covers_.end());
    return true;
}

int CoverStack::outerIndex() const {
    for (int i = static_cast<int>(covers_.size()) - 1; i >= 0; --i) {
        if (covers_[i].level > 0) return i;
    }
    return -1;
}

int CoverStack::outerType() const {
    const int i = outerIndex();
    return i < 0 ? COVER_NONE : covers_[i].type;
}

int CoverStack::outerLevel() const {
    const int i = outerIndex();
    return i < 0 ? 0 : covers_[i].level;
}

int CoverStack::totalLevel() const {
    int total = 0;
    for (const CoverInfo& c : covers_) total += c.level;
    return total;
}

bool CoverStack::hasStrengthIn(int fromType, int toType) const {
    return std::any_of(covers_.begin(), covers_.end(), [&](const CoverInfo& c) {
        return c.level > 0 && c.type >= fromType && c.type <= toType;
    });
}

std::optional<coverCrushInfo> CoverStack::breakOuter() {
    const int i = outerIndex();
    if (i < 0) return std::nullopt;
    coverCrushInfo info;
    info.type = covers_[i].type;
    info.level = covers_[i].level;
    // With strengths 2 and 1, the first hit reports 1 and the next reports 2 from the layer
    // beneath.
    --covers_[i].level;
    return info;
}
