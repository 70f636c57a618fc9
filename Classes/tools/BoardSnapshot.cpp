/*
 * Copies the standing of a level into plain values that can be compared with == or written as
 * JSON. Two readers, one for the play field and one for the board core, fill the same structure
 * under the same rules, so a snapshot from one can be held against a snapshot from the other. Each
 * works out the state, copies the counters and goals, then walks the board row by row. A change to
 * what one reader keeps or skips must be made in the other too, or equal boards will compare as
 * different.
 */
#include "tools/BoardSnapshot.h"

#include "board/PopStagePanel.h"
#include "board/core/BoardCore.h"
#include "pieces/ColorBlock.h"
#include "pieces/GroundBlock.h"
#include "tools/JsonWriter.h"
#include "ui/CollectionPanel.h"
#include "ui/RatingPanel.h"

namespace {
constexpr int kBoardSize = 9;
}

// Dialogs and banner outrank the goal test: with the failed dialog up the answer is Lost even if
// the goal has been reached. The goal test covers the time before a closing dialog appears.
PlayState BoardSnapshot::stateOf(const PopStagePanel& panel) {
    if (panel.childByTag(PopStagePanel::kTagCompleteDialog)) return PlayState::Won;
    if (panel.childByTag(PopStagePanel::kTagFailedDialog)) return PlayState::Lost;
    if (panel.childByTag(PopStagePanel::kTagOutOfMoveBanner)) return PlayState::OutOfMoves;
    // The goal cannot be lost once it is met: the move bonus is part of the win.
    if (panel.isGoalReached()) return PlayState::Won;
    return PlayState::Playing;
}

BoardSnapshot BoardSnapshot::take(const PopStagePanel& panel) {
    BoardSnapshot snap;
    snap.state = stateOf(panel);
    snap.movesLeft = panel.getMovesLeft();
    // Without a rating panel the score and stars stay at 0.
    if (const RatingPanel* rating = panel.getRatingPanel()) {
        snap.score = rating->getScore();
        snap.stars = rating->getStarCount();
    }
    snap.goals = panel.getCollectNeeds();
    if (const CollectionPanel* collection = panel.getCollectionPanel())
        snap.collected = collection->getCollectList();
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            // Unavailable slots get no entry, so the list can be shorter than 81 and a position in
            // it is not a cell's hash; go by row and col.
            if (!panel.isSlotAvailable(row, col)) continue;
            CellSnapshot cell;
            cell.row = row;
            cell.col = col;
            // An available slot with no piece is still recorded, keeping the defaults of kind 1000
            // and magic 3001.
            if (const ColorBlock* block = panel.getBlock(row, col)) {
                cell.kind = block->getBlockType();
                cell.colour = block->getTypeID();
                cell.magic = block->getMagicType();
                for (const CoverInfo& cover : block->getCovers()) {
                    // A cover worn down to 0 is dropped, so the cell compares equal to one that
                    // carries no such cover.
                    if (cover.level > 0) cell.covers.emplace_back(cover.type, cover.level);
                }
            }
            if (const GroundBlock* ground = panel.getGround(row, col); ground && ground->getLevel() > 0) {
                cell.ground = std::make_pair(ground->getType(), ground->getLevel());
            }
            snap.cells.push_back(std::move(cell));
        }
    }
    return snap;
}

PlayState BoardSnapshot::stateOf(const BoardCore& core) {
    switch (core.ending()) {
        case BoardCore::Ending::Complete:
            return PlayState::Won;
        case BoardCore::Ending::Failed:
            return PlayState::Lost;
        case BoardCore::Ending::OutOfMoves:
            return PlayState::OutOfMoves;
        // Leaves the switch for the goal test below, which gives Won for a met goal before the
        // core reports its ending.
        case BoardCore::Ending::None:
            break;
    }
    return core.isGoalReached() ? PlayState::Won : PlayState::Playing;
}

BoardSnapshot BoardSnapshot::take(const BoardCore& core) {
    BoardSnapshot snap;
    snap.state = stateOf(core);
    snap.movesLeft = core.getMovesLeft();
    snap.score = core.getScore();
    snap.stars = core.getStarCount();
    snap.goals = core.getCollectNeeds();
    snap.collected = core.getCollectList();
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            if (!core.isSlotAvailable(row, col)) continue;
            CellSnapshot cell;
            cell.row = row;
            cell.col = col;
            // The core refers to pieces by id, and a negative id means an empty cell, so the sign
            // is tested before the piece is looked up.
            if (const int id = core.getBlock(row, col); id >= 0) {
                const CorePiece& piece = core.piece(id);
                cell.kind = piece.baseType;
                cell.colour = piece.getTypeID();
                cell.magic = piece.magicType;
                for (const CoverInfo& cover : piece.covers.entries()) {
                    if (cover.level > 0) cell.covers.emplace_back(cover.type, cover.level);
                }
            }
            if (core.getGroundLevel(row, col) > 0)
                cell.ground = std::make_pair(core.getGroundType(row, col), core.getGroundLevel(row, col));
            snap.cells.push_back(std::move(cell));
        }
    }
    return snap;
}

void BoardSnapshot::write(JsonWriter& out) const {
    out.beginObject();
    out.key("state").value(playStateName(state));
    out.key("movesLeft").value(movesLeft);
    out.key("score").value(score);
    out.key("stars").value(stars);
    out.key("goals").beginArray();
    // The flat list goes out as nested pairs: {7, 5, 8, 3} becomes [[7, 5], [8, 3]]. Testing i + 1
    // keeps the read inside the list and copes with an empty one, where size() - 1 would wrap
    // round.
    for (size_t i = 0; i + 1 < goals.size(); i += 2) out.values({goals[i], goals[i + 1]});
    out.endArray();
    out.key("collected").values(collected);
    out.key("cells").beginArray();
    for (const CellSnapshot& cell : cells) {
        out.beginObject();
        out.key("row").value(cell.row);
        out.key("col").value(cell.col);
        out.key("kind").value(cell.kind);
        out.key("colour").value(cell.colour);
        out.key("magic").value(cell.magic);
        out.key("covers").beginArray();
        for (const auto& [type, strength] : cell.covers) out.values({type, strength});
        out.endArray();
        // The key is already written here, so both branches must write exactly one value.
        out.key("ground");
        if (cell.ground) {
            out.values({cell.ground->first, cell.ground->second});
        } else {
            out.null();
        }
        out.endObject();
    }
    out.endArray();
    out.endObject();
}
