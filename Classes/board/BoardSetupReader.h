#pragma once

#include "board/core/BoardSetup.h"

class LevelData;

// Reads a level record into the setup the board core starts from: a cell is a board cell unless
// the level marks it empty, as the board's cell frame has it.
class BoardSetupReader {
  public:
    static BoardSetup read(const LevelData& level);
};
