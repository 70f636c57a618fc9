#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "tools/PlayState.h"

class BoardCore;
class JsonWriter;
class PopStagePanel;

// What one board cell shows: the piece at rest in it (or none), its covers with strength left and
// its ground tile.
struct CellSnapshot {
    int row = 0;
    int col = 0;
    int kind = 1000;                            // base type; 1000 when the cell has no piece
    int colour = 0;                             // the piece's type id
    int magic = 3001;                           // special kind
    std::vector<std::pair<int, int>> covers;    // (type, strength), strength above 0 only
    std::optional<std::pair<int, int>> ground;  // (type, strength) of a tile with strength left

    bool operator==(const CellSnapshot&) const = default;
};

// The play field as the tools report it: the level's standing, counters, goals and every board
// cell in hash order.
struct BoardSnapshot {
    PlayState state = PlayState::Playing;
    int movesLeft = 0;
    int score = 0;
    int stars = 0;
    std::vector<int> goals;      // (code, remaining) pairs
    std::vector<int> collected;  // the goal display's counters, one per pair
    std::vector<CellSnapshot> cells;

    // Reads the play field.
    static BoardSnapshot take(const PopStagePanel& panel);
    // Reads the board core.
    static BoardSnapshot take(const BoardCore& core);
    // The level's standing from the dialogs and banners on the play field.
    static PlayState stateOf(const PopStagePanel& panel);
    // The level's standing on the board core.
    static PlayState stateOf(const BoardCore& core);
    // Writes {"state": ..., "movesLeft": ..., ..., "cells": [...]}.
    void write(JsonWriter& out) const;

    bool operator==(const BoardSnapshot&) const = default;
};
