#pragma once

#include <string>
#include <vector>

#include "editor/EditorBrush.h"

// The brushes of the level editor's palette, in the order they are shown (rows of ten): pieces,
// specials, covers with their strengths, ground tiles, entry and exit cells, belts.
class EditorPalette {
  public:
    struct Entry {
        EditorBrush brush;
        std::string caption;
    };

    static constexpr int kColumns = 10;

    // Every brush of the palette.
    static const std::vector<Entry>& entries();
};
