#pragma once

#include <vector>

#include "engine/Ref.h"
#include "pieces/BlockTypes.h"

class ColorBlock;

// A special piece to create after a match: its cell, colour and special kind.
struct magicAdd {
    int row = -1;
    int col = -1;
    int typeId = -1;
    int magic = MAGIC_NONE;
};

// A found match: its pieces in the order the search met them, the swapped piece it was searched
// from (swap searches only) and the special it leaves (cell, colour, kind; none = -1/-1/-1/3001).
struct matchList {
    std::vector<engine::Ref<ColorBlock>> blocks;
    engine::Ref<ColorBlock> pivot;
    int row = -1;
    int col = -1;
    int typeId = -1;
    int magic = MAGIC_NONE;
    int kind = 0;

    // The special of this match in the layout of a magicAdd.
    magicAdd toMagicAdd() const { return magicAdd{row, col, typeId, magic}; }
    bool empty() const { return blocks.empty(); }
};
