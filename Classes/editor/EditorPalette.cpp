/*
 * Builds the fixed table of brushes the palette offers, each with its text. The table is made on
 * the first request and shared by later ones. A brush only describes what to paint; the model's
 * apply gives its fields their effect.
 */
#include "editor/EditorPalette.h"

namespace {

// The defaults fill fields a kind does not use, so each entry states only what matters up to its
// last needed argument.
EditorBrush brush(EditorBrush::Kind kind, int code, int colour = 0, int magic = 3001, int strength = 1,
                  char direction = 0) {
    EditorBrush b;
    b.kind = kind;
    b.code = code;
    b.colour = colour;
    b.magic = magic;
    b.strength = strength;
    b.direction = direction;
    return b;
}

std::vector<EditorPalette::Entry> build() {
    using Kind = EditorBrush::Kind;
    std::vector<EditorPalette::Entry> entries = {
        {brush(Kind::HOLE, 0), "hole"},
        {brush(Kind::PIECE, 1000), "empty"},
        {brush(Kind::PIECE, 1001), "any gem"},
    };
    // Colours 1 to 6 get an entry each; "any gem" above uses colour 0.
    for (int colour = 1; colour <= 6; ++colour)
        entries.push_back({brush(Kind::PIECE, 1001, colour), "gem " + std::to_string(colour)});
    entries.push_back({brush(Kind::PIECE, 1001, 0, 3005), "wild"});
    // Specials keep the colour of the gem they are painted on.
    entries.push_back({brush(Kind::PIECE, 1001, -1, 3002), "column"});
    entries.push_back({brush(Kind::PIECE, 1001, -1, 3003), "row"});
    entries.push_back({brush(Kind::PIECE, 1001, -1, 3004), "cross"});
    entries.push_back({brush(Kind::PIECE, 1002), "treasure"});
    entries.push_back({brush(Kind::PIECE, 1003), "stone"});
    entries.push_back({brush(Kind::PIECE, 1004), "bird"});
    entries.push_back({brush(Kind::PIECE, 1005), "cookie"});
    // Code 0 takes every cover off, whatever the strength.
    entries.push_back({brush(Kind::COVER, 0, 0, 3001, 0), "no cover"});
    entries.push_back({brush(Kind::GROUND, 0, 0, 3001, 0), "no ground"});
    entries.push_back({brush(Kind::GROUND, 4003, 0, 3001, 1), "bubble"});
    // Each strength is its own brush: painting "iron 3" over "iron 1" changes the strength to 3
    // instead of adding a second cover.
    for (int strength = 1; strength <= 3; ++strength)
        entries.push_back({brush(Kind::COVER, 2003, 0, 3001, strength), "iron " + std::to_string(strength)});
    for (int strength = 1; strength <= 5; ++strength)
        entries.push_back({brush(Kind::COVER, 2004, 0, 3001, strength), "wood " + std::to_string(strength)});
    // On a cell without a layer, this also turns the piece into a cookie.
    for (int strength = 1; strength <= 2; ++strength)
        entries.push_back({brush(Kind::COVER, 2005, 0, 3001, strength), "layer " + std::to_string(strength)});
    for (int strength = 1; strength <= 3; ++strength)
        entries.push_back({brush(Kind::GROUND, 4002, 0, 3001, strength), "ice " + std::to_string(strength)});
    // Entry and exit brushes need no code, and one brush both adds and removes, depending on the
    // first cell of the stroke.
    entries.push_back({brush(Kind::ENTRY, 0), "entry"});
    entries.push_back({brush(Kind::EXIT, 0), "exit"});
    entries.push_back({brush(Kind::BELT, 0, 0, 3001, 1, 'L'), "belt left"});
    entries.push_back({brush(Kind::BELT, 0, 0, 3001, 1, 'R'), "belt right"});
    entries.push_back({brush(Kind::BELT, 0, 0, 3001, 1, 'U'), "belt up"});
    entries.push_back({brush(Kind::BELT, 0, 0, 3001, 1, 'D'), "belt down"});
    // Direction 0 is what makes the model erase the cell's belt.
    entries.push_back({brush(Kind::BELT, 0, 0, 3001, 1, 0), "no belt"});
    return entries;
}

}  // namespace

// The table is a function static that is never changed, so the returned reference stays valid
// between calls and the order of entries is fixed.
const std::vector<EditorPalette::Entry>& EditorPalette::entries() {
    static const std::vector<Entry> table = build();
    return table;
}
