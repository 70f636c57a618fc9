#pragma once

// The code families of the board, plain integers in separate thousands so that one list can hold
// goal codes of any family (gem colours 1..6 sit below all of them). Sprite frames are named after
// these codes.

// Kind of piece standing in a cell.
enum BlockBaseType : int {
    BLOCK_NONE = 1000,    // no piece (cell records only)
    BLOCK_GEM = 1001,     // gem: matches by colour, may carry a special kind
    BLOCK_SYMBOL = 1002,  // treasure: never matches, leaves the board at a drop cell
    BLOCK_STONE = 1003,   // stone: broken by neighbouring matches
    BLOCK_BIRD = 1004,    // bird: starts in an egg, freed when the egg is gone
    BLOCK_COOKIE = 1005,  // cookie block: never moves, broken by neighbouring matches
};

// Cover worn by a piece. Covers are kept sorted by code; the outer cover is the highest code whose
// strength is above 0.
enum BlockCoverType : int {
    COVER_NONE = 2001,    // no cover; the outer type when no cover has strength left
    COVER_EGG = 2002,     // egg shell around a bird
    COVER_IRON = 2003,    // iron lock: the piece cannot move; only direct hits break it
    COVER_WOOD = 2004,    // wooden box: hides the colour
    COVER_COOKIE = 2005,  // cookie layer on a cookie block
};

// Special kind of a gem; 3009 only ever appears as a goal code.
enum BlockMagicType : int {
    MAGIC_NONE = 3001,
    MAGIC_COL = 3002,
    MAGIC_ROW = 3003,
    MAGIC_CROSS = 3004,
    MAGIC_WILDCARD = 3005,
    MAGIC_LINE_LINE = 3006,
    MAGIC_LINE_CROSS = 3007,
    MAGIC_CROSS_CROSS = 3008,
    MAGIC_WILDCARD_LINE = 3009,
    MAGIC_WILDCARD_ROW = 3010,
    MAGIC_WILDCARD_COL = 3011,
    MAGIC_WILDCARD_CROSS = 3012,
    MAGIC_WILDCARD_WILDCARD = 3013,
};

// Kind of ground tile lying in a cell.
enum BlockGroundType : int {
    GROUND_NONE = 0,
    GROUND_ICE = 4002,
    GROUND_BUBBLE = 4003,
};

// Why a piece is being crushed; set together with the eliminate group.
enum CrushReason : int {
    CRUSH_REASON_NONE = 0,        // not set
    CRUSH_REASON_SWAP = 1,        // matched by the player's swap
    CRUSH_REASON_DROP = 2,        // matched after pieces fell, or fired by a combination
    CRUSH_REASON_LINE = 3,        // cleared by a row or column effect
    CRUSH_REASON_COLOR = 4,       // cleared by a colour-clearing effect
    CRUSH_REASON_BONUS = 5,       // fired by the end-of-level bonus
    CRUSH_REASON_ADJACENT = 7,    // hit because a neighbouring gem was destroyed
    CRUSH_REASON_SYMBOL_OUT = 8,  // a treasure reached a drop cell
};
