/*
 * Keeps level edits in the settings store as one text line per level number, next to a
 * comma-separated index of those numbers, and writes a level out as files. Saving sets the edit
 * and the rewritten index together. Listing starts from the index and tries to load each edit it
 * names, so a number whose line is absent or does not read drops out of the list.
 */
#include "editor/EditorStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/Log.h"
#include "engine/Settings.h"

namespace {

const char* const kKeyPrefix = "EDITED_LEVEL_";
const char* const kIndexKey = "EDITED_LEVELS";
constexpr int kMaxLevel = 999999;

// The set sorts the numbers and removes duplicates, so a stored "7,3,7" comes back as 3 and 7.
std::set<int> readIndex(const engine::Settings& store) {
    std::set<int> levels;
    std::istringstream in(store.getString(kIndexKey));
    for (std::string piece; std::getline(in, piece, ',');) {
        // The digit and length checks come before std::stoi, which would throw on text without a
        // number or on one too large for an int.
        if (piece.empty() || piece.size() > 6 || piece.find_first_not_of("0123456789") != std::string::npos) {
            engine::log("EDITOR: the list of saved edits holds \"%s\", which is no level number; skipped",
                        piece.substr(0, 20).c_str());
            continue;
        }
        const int level = std::stoi(piece);
        if (level >= 1 && level <= kMaxLevel) levels.insert(level);
    }
    return levels;
}

bool writeFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the test below also catches a write that fails only at that
    // point.
    out.close();
    if (!out) {
        error = "cannot write \"" + path.string() + "\"";
        return false;
    }
    return true;
}

}  // namespace

std::string EditorStore::key(int level) {
    return kKeyPrefix + std::to_string(level);
}

void EditorStore::save(engine::Settings& store, const EditedLevel& level) {
    // The index is rebuilt from the entries that read, so saving level 5 over "3,x,7" stores
    // "3,5,7".
    std::set<int> levels = readIndex(store);
    levels.insert(level.level);
    std::string index;
    for (int n : levels) index += (index.empty() ? "" : ",") + std::to_string(n);
    // This object lives until the function ends, so the edit and the index are both set within its
    // lifetime.
    const engine::Settings::Batch oneWrite(store);
    store.setString(key(level.level), level.toLine());
    store.setString(kIndexKey, index);
}

bool EditorStore::load(const engine::Settings& store, int level, EditedLevel& out) {
    const std::string line = store.getString(key(level));
    if (line.empty()) {
        engine::log("EDITOR: there is no saved edit of level %d", level);
        return false;
    }
    std::string error;
    if (!EditedLevel::fromLine(line, out, error)) {
        engine::log("EDITOR: the saved edit %s does not read (%s); skipped", key(level).c_str(),
                    error.c_str());
        return false;
    }
    return true;
}

std::vector<int> EditorStore::savedLevels(const engine::Settings& store) {
    std::vector<int> levels;
    for (int level : readIndex(store)) {
        EditedLevel probe;
        if (load(store, level, probe)) levels.push_back(level);
    }
    return levels;
}

bool EditorStore::exportFiles(const EditedLevel& level, const std::string& folder, std::string& error) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        error = "cannot make the folder \"" + folder + "\": " + failed.message();
        return false;
    }
    const std::string stem = "level-" + std::to_string(level.level);
    // The level line is written before the map is attempted, so a map failure returns false with
    // the ".line" file already in the folder.
    if (!writeFile(std::filesystem::path(folder) / (stem + ".line"), level.toLine() + "\n", error))
        return false;
    std::string map;
    if (!level.toMap(map, error)) {
        error = "the map of level " + std::to_string(level.level) + " was not written: " + error;
        return false;
    }
    return writeFile(std::filesystem::path(folder) / (stem + ".map.txt"), map, error);
}

std::string EditorStore::exportFolder() {
    return (std::filesystem::path(engine::Settings::settingsFolder()) / "edits").string();
}
