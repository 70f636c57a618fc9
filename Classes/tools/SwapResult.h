#pragma once

// What came of one swap made by a tool.
struct SwapResult {
    bool touched = false;   // the touch began on a piece and the level was still in play
    bool accepted = false;  // the swap spent a move
    bool settled = true;    // the board was handed back or the level ended within the limit
};
