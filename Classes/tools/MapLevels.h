#pragma once

#include <string>
#include <vector>

// The level lines the tools take from a level map file (`--maps FILE [--level N]...`).
class MapLevels {
  public:
    // The lines of the wanted levels of the map, in the order asked (every level of the map, in
    // file order, when none is asked); false with a message naming the file, its line and the problem.
    static bool read(const std::string& path, const std::vector<int>& wanted, std::vector<std::string>& lines,
                     std::string& error);
};
