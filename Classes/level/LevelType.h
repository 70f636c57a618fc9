#pragma once

// Goal type of a level, as written after "TYPE:" in a level line. Stored as read, so a record may
// hold a value outside this list; such a level has no goal.
enum LevelType : int {
    LEVEL_TYPE_COLLECT = 0,       // collect the pieces listed in COLLECT
    LEVEL_TYPE_BREAK_BUBBLE = 1,  // break every ground bubble
    LEVEL_TYPE_BREAK_ICE = 2,     // break every ground ice tile
    LEVEL_TYPE_BREAK_EGG = 3,     // break every egg and free its bird
    LEVEL_TYPE_BRING_DOWN = 4,    // bring the treasures listed in COLLECT down to the drop cells
    LEVEL_TYPE_BREAK_STONE = 5,   // break every stone
    LEVEL_TYPE_SAVE_MONSTER = 6,  // no goal defined
};
