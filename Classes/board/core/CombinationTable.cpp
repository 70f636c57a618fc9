/*
 * Looks up what two swapped specials make in a table that reads the same either way round, and
 * ranks specials by their number.
 */
#include "board/core/CombinationTable.h"

#include "pieces/BlockTypes.h"

namespace {
// Rank of a special: the two line specials rank alike.
int rankOf(int magic) {
    // Row takes the column's rank, so neither line outranks the other.
    return magic == MAGIC_ROW ? MAGIC_COL : magic;
}
}  // namespace

MagicMatch CombinationTable::matchOf(int a, int b) {
    // Rows and columns: none, column, row, cross, wild card (3001..3005).
    static const MagicMatch kTable[5][5] = {
        {MATCH_NONE, MATCH_NONE, MATCH_NONE, MATCH_NONE, MATCH_WILDCARD_GEM},
        {MATCH_NONE, MATCH_LINE_LINE, MATCH_LINE_LINE, MATCH_LINE_CROSS, MATCH_LINE_WILDCARD},
        {MATCH_NONE, MATCH_LINE_LINE, MATCH_LINE_LINE, MATCH_LINE_CROSS, MATCH_LINE_WILDCARD},
        {MATCH_NONE, MATCH_LINE_CROSS, MATCH_LINE_CROSS, MATCH_CROSS_CROSS, MATCH_CROSS_WILDCARD},
        {MATCH_WILDCARD_GEM, MATCH_LINE_WILDCARD, MATCH_LINE_WILDCARD, MATCH_CROSS_WILDCARD,
         MATCH_WILDCARD_WILDCARD},
    };
    // Keeps both indexes within 0..4; the subtraction below turns kind 3004 into index 3.
    if (a < MAGIC_NONE || a > MAGIC_WILDCARD || b < MAGIC_NONE || b > MAGIC_WILDCARD) return MATCH_NONE;
    return kTable[a - MAGIC_NONE][b - MAGIC_NONE];
}

bool CombinationTable::isGreater(int a, int b) {
    return rankOf(a) > rankOf(b);
}
