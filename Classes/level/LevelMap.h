#pragma once

#include <array>
#include <string>
#include <vector>

// A level map file in the form of tools/levels/levels.txt: per level a header line
// ("level 22  moves 16  gems 5  stones 0  goal stone") and nine rows of cell tokens, top row first.
// Reading it compiles every level into its level line and remembers where each level was written,
// so messages about a level can name the file's own line.
class LevelMap {
  public:
    static constexpr int kRows = 9;

    // One level of the file.
    struct Level {
        int number = 0;
        std::string line;                  // the compiled level line
        int headerLine = 0;                // line number of the "level N" header
        std::array<int, kRows> rowLine{};  // line number of each board row, by row (row 0 at the bottom)

        // The file's line that holds the cell with this position hash (the header for -1).
        int lineOfCell(int hash) const;
    };

    // Reads map text; false with one message "NAME:LINE: problem" at the first thing that does not
    // read. Level numbers may be any positive numbers, each given once.
    static bool read(const std::string& text, const std::string& name, LevelMap& out, std::string& error);
    // Reads a map file (at most a few megabytes); false with a message naming the file.
    static bool readFile(const std::string& path, LevelMap& out, std::string& error);

    // The goal word of the header for a goal type ("collect", "bubble", ...), "" for none.
    static const char* goalName(int type);
    // The goal type of a header goal word, -1 when unknown.
    static int goalType(const std::string& name);
    // A board row as the map writes it: three spaces, then each token in a column five wide.
    static std::string rowText(const std::vector<std::string>& tokens);

    const std::string& name() const { return name_; }
    const std::vector<Level>& levels() const { return levels_; }
    // The level with that number, or null.
    const Level* find(int number) const;

  private:
    std::string name_;
    std::vector<Level> levels_;
};
