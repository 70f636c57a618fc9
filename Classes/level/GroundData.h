#pragma once

// The ground tile part of a cell record: its kind (0 none, 4002 ice, 4003 bubble) and strength.
struct GroundData {
    int row = 0;
    int col = 0;
    int type = 0;
    int level = 0;
};
