#pragma once

// What swapping two pieces with these special kinds fires, by the combination table. Kinds outside
// none..wild card count as none.
enum MagicMatch : int {
    MATCH_NONE = 0,
    MATCH_WILDCARD_GEM = 1,
    MATCH_LINE_LINE = 2,
    MATCH_LINE_CROSS = 3,
    MATCH_CROSS_CROSS = 4,
    MATCH_LINE_WILDCARD = 5,
    MATCH_CROSS_WILDCARD = 6,
    MATCH_WILDCARD_WILDCARD = 7,
};

class CombinationTable {
  public:
    // The combination two swapped special kinds make (either order).
    static MagicMatch matchOf(int magicA, int magicB);
    // True when special a outranks b when a match chooses what it leaves (the two lines rank alike).
    static bool isGreater(int magicA, int magicB);
};
