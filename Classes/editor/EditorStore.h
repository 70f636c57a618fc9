#pragma once

#include <string>
#include <vector>

#include "editor/EditedLevel.h"

namespace engine {
class Settings;
}

// The level editor's saved edits in the settings store, one level line per level number under
// "EDITED_LEVEL_" + number, with the list of saved numbers under "EDITED_LEVELS". These keys are the
// editor's own: the game's stored level copies ("LEVEL_CONFIG_" + number) are never written, and
// play never reads an edit.
class EditorStore {
  public:
    // The key of the saved edit of a level.
    static std::string key(int level);
    // Saves the edit of its level number (replacing an earlier one).
    static void save(engine::Settings& store, const EditedLevel& level);
    // Reads the saved edit of a level; false (logged) when there is none or it does not read.
    static bool load(const engine::Settings& store, int level, EditedLevel& out);
    // The level numbers with a saved edit that reads, in ascending order; garbage is logged and skipped.
    static std::vector<int> savedLevels(const engine::Settings& store);

    // Writes the level as "level-N.line" (its level line) and "level-N.map.txt" (its map) into
    // `folder`, creating it; false with a message naming the file that could not be written.
    static bool exportFiles(const EditedLevel& level, const std::string& folder, std::string& error);
    // The folder exports go to: "edits" in the folder of the settings store.
    static std::string exportFolder();
};
