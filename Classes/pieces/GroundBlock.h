#pragma once

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "pieces/BlockTypes.h"

class PieceOwner;

// A ground tile under a board cell: ground ice or a ground bubble with a strength. It loses one
// strength per hit, reports every loss to its owner and leaves the board at strength 0.
// A node of 115 x 115 units, anchor at its centre, at the cell centre.
class GroundBlock : public engine::Sprite {
  public:
    static constexpr int kTagImage = 10002;
    static constexpr int kZImage = 200;

    // A ready tile of a ground type (GROUND_ICE or GROUND_BUBBLE) with a strength.
    static engine::Ref<GroundBlock> create(int row, int col, int type, int level, PieceOwner* owner);

    int getRow() const { return row_; }
    int getCol() const { return col_; }
    // Position hash: row * 9 + col.
    int getHash() const { return row_ * 9 + col_; }
    int getLevel() const { return level_; }
    int getType() const { return type_; }
    // True once no strength is left.
    bool isDead() const { return level_ < 1; }
    // True while the tile still takes hits.
    bool canCrush() const { return !crushed_; }
    // Points a broken tile is worth: 30 ice, 100 bubble.
    int getScore() const;

    // Takes one hit: one strength less, reported to the owner; the tile leaves at strength 0.
    void onCrush();
    // Shows the strength the board left the tile (a tile without strength leaves).
    void showStrength(int level);
    // Removes the tile from its parent.
    void removeSelf();

  protected:
    GroundBlock(int row, int col, int type, int level, PieceOwner* owner);
    void setUp();

  private:
    void showImage();

    int row_ = 0;
    int col_ = 0;
    int level_ = 0;
    int type_ = GROUND_NONE;
    bool crushed_ = false;
    PieceOwner* owner_ = nullptr;
};
