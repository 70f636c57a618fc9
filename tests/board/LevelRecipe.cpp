/*
 * Turns a board sketched as text rows into the single line of text that describes a level. line()
 * writes the settings as fields separated by "<>", then splits each row into tokens and has
 * cellConfig translate them one at a time; an empty answer means a hole and writes nothing. Rows
 * are listed top first but cells are numbered from the bottom left, nine to a row, so the row
 * index is flipped. The same pass notes the highest cell of each column, which the refill field
 * needs afterwards.
 */
#include "LevelRecipe.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace boardtest {

namespace {
// The cell string of one token, or empty for a hole.
std::string cellConfig(const std::string& token) {
    // One index moves through the token left to right: ground prefixes, then the piece, then the
    // covers. "++3ri2" gives "4002_2,1001_3_3003,2003_2".
    size_t i = 0;
    int ice = 0;
    bool bubble = false;
    while (i < token.size() && (token[i] == '+' || token[i] == 'o')) {
        if (token[i] == '+') ++ice;
        if (token[i] == 'o') bubble = true;
        ++i;
    }
    std::string ground = "0";
    if (ice > 0) ground = "4002_" + std::to_string(ice);
    // A cell has one ground entry, so a bubble replaces any ice counted before it.
    if (bubble) ground = "4003_1";
    // A token with prefixes but no piece is also a hole, and its ground is dropped.
    if (i >= token.size() || token[i] == '.') return "";
    std::string piece;
    const char kind = token[i++];
    if (std::isdigit(static_cast<unsigned char>(kind))) {
        int magic = 3001;
        // Only r, c and x are taken here; any other letter is left for the cover loop, so "2i1" is
        // a plain gem with a lock.
        if (i < token.size() && std::string("rcx").find(token[i]) != std::string::npos) {
            magic = token[i] == 'r' ? 3003 : token[i] == 'c' ? 3002 : 3004;
            ++i;
        }
        piece = "1001_" + std::string(1, kind) + "_" + std::to_string(magic);
    } else {
        switch (kind) {
            case 'W':
                piece = "1001_0_3005";
                break;
            case '?':
                piece = "1001_0_3001";
                break;
            case 'S':
                piece = "1003";
                break;
            case 'T':
                piece = "1002";
                break;
            case 'B':
                piece = "1004";
                break;
            case 'C':
                piece = "1005";
                break;
            // '_' ends up here, as does any unknown letter: a board cell without a piece.
            default:
                piece = "1000";
                break;
        }
    }
    std::string covers;
    // Covers are read as letter and digit pairs, so a strength has one digit and a lone last
    // character is ignored. "i1w2" becomes "2003_1&2004_2".
    while (i + 1 < token.size()) {
        const char c = token[i];
        const int type = c == 'i' ? 2003 : c == 'w' ? 2004 : c == 'k' ? 2005 : 0;
        const int level = token[i + 1] - '0';
        i += 2;
        if (type == 0) continue;
        covers += (covers.empty() ? "" : "&") + std::to_string(type) + "_" + std::to_string(level);
    }
    std::string config = ground + "," + piece;
    if (!covers.empty()) config += "," + covers;
    return config;
}
}  // namespace

std::string LevelRecipe::line() const {
    std::ostringstream out;
    out << "LEVEL:1<>MOVE:" << moves << "<>GEM:" << colours << "<>STONE:" << (stones ? 1 : 0)
        << "<>TYPE:" << type;
    if (!collect.empty()) out << "<>COLLECT:" << collect;
    out << "<>POSITIONS:";
    const int count = static_cast<int>(rows.size());
    std::vector<int> topOfColumn(9, -1);
    for (int k = 0; k < count; ++k) {
        const int row = count - 1 - k;
        std::istringstream cells(rows[k]);
        std::string token;
        // A short row leaves its remaining columns as holes, and tokens after the ninth are
        // ignored.
        for (int col = 0; col < 9 && cells >> token; ++col) {
            const std::string config = cellConfig(token);
            if (config.empty()) continue;
            // In a two-row board the first row is row 1, so its third token becomes cell 1 * 9 + 2
            // = 11.
            out << row * 9 + col << "=" << config << ";";
            topOfColumn[col] = std::max(topOfColumn[col], row);
        }
    }
    if (refill) {
        out << "<>FILLFROM:";
        bool first = true;
        for (int col = 0; col < 9; ++col) {
            // A column of holes still holds -1 and has no entry cell; without this skip it would
            // yield a wrong, possibly negative, cell number.
            if (topOfColumn[col] < 0) continue;
            out << (first ? "" : ",") << topOfColumn[col] * 9 + col;
            first = false;
        }
    }
    if (!drops.empty()) {
        out << "<>DROPTO:";
        for (size_t k = 0; k < drops.size(); ++k) out << (k ? "," : "") << drops[k];
    }
    return out.str();
}

}  // namespace boardtest
