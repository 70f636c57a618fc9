/*
 * Holds the level being edited and applies every change to it, keeping whole copies of the level
 * as undo and redo steps. Field and goal edits go through edit, which copies the level, runs the
 * change and lets change record a step if the result differs. Painting takes another path:
 * beginStroke keeps a copy, paint alters cells through apply, and endStroke records that copy as a
 * single step. Both paths drop the redo steps and raise the revision when something has changed.
 */
#include "editor/EditorModel.h"

#include <algorithm>

#include "level/GridInfo.h"

namespace {

constexpr std::size_t kUndoDepth = 200;
constexpr int kMaxMoves = 99;
constexpr int kMaxColours = 6;
constexpr int kMaxGoalType = 6;
constexpr int kMaxLevel = 999999;
constexpr int kMaxGoalPairs = 4;
constexpr int kMaxGoalCount = 999;
constexpr int kCookieLayer = 2005;
constexpr int kCookie = 1005;
constexpr int kNoPiece = 1000;

// An absent list stays absent. Taking the last cell out of a present list leaves it present but
// empty.
void dropCell(std::optional<std::vector<int>>& list, int hash) {
    if (list) list->erase(std::remove(list->begin(), list->end(), hash), list->end());
}

}  // namespace

// The level is moved into level_ first and saved_ is copied from it, so level_ must stay declared
// before saved_.
EditorModel::EditorModel(EditedLevel level) : level_(std::move(level)), saved_(level_) {}

// A running stroke is dropped without an undo step. The revision goes up instead of restarting, so
// a view that compares numbers sees the new level.
void EditorModel::open(const EditedLevel& level) {
    level_ = level;
    saved_ = level;
    undo_.clear();
    redo_.clear();
    stroking_ = false;
    ++revision_;
}

// Takes the level as it was before the change. An edit that changes nothing adds no step and keeps
// the redo steps. The 201st step pushes out the oldest.
void EditorModel::change(const EditedLevel& before) {
    if (before == level_) return;
    undo_.push_back(before);
    if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
    redo_.clear();
    ++revision_;
}

// A stroke still running is ended first, so its cells keep their own undo step.
void EditorModel::beginStroke(const EditorBrush& brush) {
    if (stroking_) endStroke();
    stroking_ = true;
    brush_ = brush;
    strokeStart_ = level_;
    strokeDecided_ = false;
}

void EditorModel::paint(int hash) {
    if (!GridInfo::isValidHash(hash)) return;
    if (!stroking_) {
        paintCell(brush_, hash);
        return;
    }
    apply(brush_, hash);
    // The revision moves for each painted cell, so a view can follow the drag before endStroke
    // records the step.
    ++revision_;
}

void EditorModel::endStroke() {
    if (!stroking_) return;
    stroking_ = false;
    // A stroke that leaves the level as it found it records nothing and keeps the redo steps.
    if (strokeStart_ == level_) return;
    undo_.push_back(strokeStart_);
    if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
    redo_.clear();
    ++revision_;
}

void EditorModel::paintCell(const EditorBrush& brush, int hash) {
    beginStroke(brush);
    paint(hash);
    endStroke();
}

void EditorModel::apply(const EditorBrush& brush, int hash) {
    std::optional<CellContent>& cell = level_.cells[hash];
    using Kind = EditorBrush::Kind;
    switch (brush.kind) {
        case Kind::HOLE:
            cell.reset();
            // A hole can't keep a belt or stay in an explicit entry or exit list, so these go with
            // the cell.
            level_.belts.erase(hash);
            dropCell(level_.fill, hash);
            dropCell(level_.drop, hash);
            return;
        case Kind::PIECE: {
            if (!cell) cell = CellContent{};
            // A colour below 0 keeps the colour of the gem painted on (a special on a gem).
            const bool wasGem = cell->baseType == 1001 && cell->magic != 3005;
            // With colour -1, a gem of colour 4 stays 4; a stone or a wild gives 0.
            const int colour = brush.colour >= 0 ? brush.colour : wasGem ? cell->colour : 0;
            cell->baseType = brush.code;
            cell->colour = brush.code == 1001 && brush.magic != 3005 ? colour : 0;
            cell->magic = brush.code == 1001 ? brush.magic : 3001;
            auto& covers = cell->covers;
            // An empty cell keeps no covers, and any piece but a cookie loses its cookie layers.
            // Other covers stay.
            if (brush.code == kNoPiece) covers.clear();
            if (brush.code != kCookie) {
                covers.erase(std::remove_if(covers.begin(), covers.end(),
                                            [](const auto& c) { return c.first == kCookieLayer; }),
                             covers.end());
            }
            return;
        }
        case Kind::COVER: {
            if (!cell) cell = CellContent{};
            auto& covers = cell->covers;
            if (brush.code == 0) {  // takes every cover off
                covers.clear();
                return;
            }
            // A cover already on the cell gets the new strength in place, so painting never adds
            // the same code twice.
            const auto same = std::find_if(covers.begin(), covers.end(),
                                           [&](const auto& c) { return c.first == brush.code; });
            if (brush.strength <= 0) {
                if (same != covers.end()) covers.erase(same);
            } else if (same != covers.end()) {
                same->second = brush.strength;
            } else {
                // A cookie layer makes the piece a cookie block; other covers need a piece to sit on.
                if (brush.code == kCookieLayer) cell->baseType = kCookie;
                if (cell->baseType == kNoPiece) cell->baseType = 1001;
                covers.emplace_back(brush.code, brush.strength);
            }
            return;
        }
        case Kind::GROUND:
            if (!cell) cell = CellContent{};
            cell->ground = brush.code;
            // Clearing the ground also sets its level to 0; any other ground has a level of at
            // least 1.
            cell->groundLevel = brush.code == 0 ? 0 : std::max(1, brush.strength);
            return;
        case Kind::ENTRY:
        case Kind::EXIT: {
            if (!cell) return;
            const bool entry = brush.kind == Kind::ENTRY;
            std::optional<std::vector<int>>& list = entry ? level_.fill : level_.drop;
            std::vector<int> cells = entry ? level_.fillCells() : level_.dropCells();
            const bool listed = std::find(cells.begin(), cells.end(), hash) != cells.end();
            // The first cell that isn't a hole decides for the whole stroke. Starting on an
            // unlisted cell adds cells, and listed ones passed later are left alone rather than
            // toggled.
            if (!strokeDecided_) {
                strokeAdds_ = !listed;
                strokeDecided_ = true;
            }
            if (strokeAdds_ && !listed) {
                cells.push_back(hash);
                // The comparison below depends on order, so sorting keeps the order of painting
                // from mattering.
                std::sort(cells.begin(), cells.end());
            } else if (!strokeAdds_ && listed) {
                cells.erase(std::remove(cells.begin(), cells.end(), hash), cells.end());
            } else {
                return;
            }
            // A list that says what the default says follows the board again.
            list.reset();
            // The list is reset before this test so that the default is what gets compared; cells
            // is a separate copy and survives the reset.
            if ((entry ? level_.fillCells() : level_.dropCells()) != cells) list = cells;
            return;
        }
        case Kind::BELT:
            if (!cell) return;
            if (brush.direction) {
                level_.belts[hash] = brush.direction;
            } else {
                level_.belts.erase(hash);
            }
            return;
    }
}

void EditorModel::edit(const std::function<void(EditedLevel&)>& apply) {
    const EditedLevel before = level_;
    apply(level_);
    change(before);
}

void EditorModel::setLevelNumber(int level) {
    edit([level](EditedLevel& l) { l.level = std::clamp(level, 1, kMaxLevel); });
}

void EditorModel::setMoves(int moves) {
    // Asking for 120 gives 99; if the level already had 99, no undo step is made.
    edit([moves](EditedLevel& l) { l.moves = std::clamp(moves, 1, kMaxMoves); });
}

void EditorModel::setGems(int gems) {
    edit([gems](EditedLevel& l) { l.gems = std::clamp(gems, 1, kMaxColours); });
}

void EditorModel::setStone(int stone) {
    edit([stone](EditedLevel& l) { l.stone = stone ? 1 : 0; });
}

void EditorModel::setType(int type) {
    edit([type](EditedLevel& l) { l.type = std::clamp(type, 0, kMaxGoalType); });
}

void EditorModel::setGoalPair(int pair, int code, int count) {
    // Pair 1 uses indexes 2 and 3, so it needs at least four numbers in the list. A lone number at
    // the end is not a pair.
    if (pair < 0 || 2 * pair + 1 >= static_cast<int>(level_.collect.size())) return;
    edit([=](EditedLevel& l) {
        l.collect[2 * pair] = code;
        l.collect[2 * pair + 1] = std::clamp(count, 1, kMaxGoalCount);
    });
}

void EditorModel::addGoalPair(int code, int count) {
    // Four pairs fill eight numbers; a fifth is ignored.
    if (static_cast<int>(level_.collect.size()) >= 2 * kMaxGoalPairs) return;
    edit([=](EditedLevel& l) {
        l.collect.push_back(code);
        l.collect.push_back(std::clamp(count, 1, kMaxGoalCount));
    });
}

void EditorModel::removeGoalPair(int pair) {
    if (pair < 0 || 2 * pair + 1 >= static_cast<int>(level_.collect.size())) return;
    edit([pair](EditedLevel& l) {
        l.collect.erase(l.collect.begin() + 2 * pair, l.collect.begin() + 2 * pair + 2);
    });
}

// The saved copy is left alone, so undoing back to the saved content means nothing is unsaved.
void EditorModel::undo() {
    if (undo_.empty()) return;
    redo_.push_back(level_);
    level_ = undo_.back();
    undo_.pop_back();
    ++revision_;
}

void EditorModel::redo() {
    if (redo_.empty()) return;
    // No depth check is needed: redo steps come only from undo steps, so both lists together never
    // exceed 200.
    undo_.push_back(level_);
    level_ = redo_.back();
    redo_.pop_back();
    ++revision_;
}
