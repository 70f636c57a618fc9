#pragma once

// The piece part of a cell record: kind (1000..1005), gem colour (1..6, 0 = drawn at level start)
// and special kind (3001 = none). Colour and special kind only mean something for a gem (1001).
struct BlockItemData {
    int row = 0;
    int col = 0;
    int baseType = 1001;
    int typeId = 0;
    int magicType = 3001;
};
