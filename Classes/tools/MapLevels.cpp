/*
 * Reads a map file and copies out the lines of the wanted levels, or of the whole map when none
 * are named.
 */
#include "tools/MapLevels.h"

#include "level/LevelMap.h"

bool MapLevels::read(const std::string& path, const std::vector<int>& wanted, std::vector<std::string>& lines,
                     std::string& error) {
    LevelMap map;
    if (!LevelMap::readFile(path, map, error)) return false;
    lines.clear();
    if (wanted.empty()) {
        for (const LevelMap::Level& level : map.levels()) lines.push_back(level.line);
        return true;
    }
    // A number asked twice gives its line twice; after a miss, `lines` keeps those found before
    // it.
    for (int number : wanted) {
        const LevelMap::Level* level = map.find(number);
        if (!level) {
            error = path + ": holds no level " + std::to_string(number);
            return false;
        }
        lines.push_back(level->line);
    }
    return true;
}
