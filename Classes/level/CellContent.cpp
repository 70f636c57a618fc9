/*
 * Translates one board cell between its fields, the cell string of a level line and the short
 * token of a level map. Both readers fill a fresh cell and hand it over only once the whole text
 * is accepted, so a failed read leaves the caller's cell alone. A cell string writes codes as
 * numbers, while a token can only say what the letter tables and single digits here allow. Writing
 * a token may therefore fail, which an empty string reports.
 */
#include "level/CellContent.h"

#include <algorithm>

#include "Common/Utils.h"

namespace {

constexpr int kNoGround = 0;
constexpr int kIce = 4002;
constexpr int kBubble = 4003;
constexpr int kGem = 1001;
constexpr int kPlain = 3001;
constexpr int kWildCard = 3005;

// A plain decimal of at most six digits.
bool number(const std::string& text, int& out) {
    // Signs and blanks are refused, and six digits fit an int, so std::stoi cannot throw here; on
    // refusal the target keeps its value.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stoi(text);
    return true;
}

struct Letter {
    char letter;
    int code;
};
// The gem code 1001 has no letter here, because a token writes a gem as its colour digit, 'o' or
// '*'.
constexpr Letter kPieceLetters[] = {{'-', 1000}, {'T', 1002}, {'S', 1003}, {'B', 1004}, {'C', 1005}};
constexpr Letter kSpecialMarks[] = {{'|', 3002}, {'=', 3003}, {'+', 3004}};
constexpr Letter kCoverLetters[] = {{'i', 2003}, {'w', 2004}, {'k', 2005}};

// Answers 0 for an unknown letter, which works because no table entry has code 0. The '\0' that
// marks the end of a token is unknown too.
template <std::size_t N>
int codeOf(const Letter (&table)[N], char letter) {
    for (const Letter& entry : table) {
        if (entry.letter == letter) return entry.code;
    }
    return 0;
}

template <std::size_t N>
char letterOf(const Letter (&table)[N], int code) {
    for (const Letter& entry : table) {
        if (entry.code == code) return entry.letter;
    }
    return 0;
}

bool isDigit1to9(char c) {
    return c >= '1' && c <= '9';
}

}  // namespace

// Covers are compared in the order written, so the same two covers swapped make a different cell.
bool CellContent::operator==(const CellContent& other) const {
    return ground == other.ground && groundLevel == other.groundLevel && baseType == other.baseType &&
           colour == other.colour && magic == other.magic && covers == other.covers;
}

std::string CellContent::toConfigString() const {
    // A random plain gem on a bubble of strength 1 under cover 2004 of strength 2 gives
    // "4003_1,1001_0_3001,2004_2". Without covers the third part and its comma are left out.
    std::string text = ground == kNoGround ? "0" : std::to_string(ground) + "_" + std::to_string(groundLevel);
    text += "," + std::to_string(baseType);
    if (baseType == kGem) text += "_" + std::to_string(colour) + "_" + std::to_string(magic);
    for (std::size_t i = 0; i < covers.size(); ++i) {
        text +=
            (i == 0 ? "," : "&") + std::to_string(covers[i].first) + "_" + std::to_string(covers[i].second);
    }
    return text;
}

bool CellContent::fromConfigString(const std::string& text, CellContent& out) {
    const std::vector<std::string> parts = Utils::splitExact(text, ",");
    if (parts.size() < 2 || parts.size() > 3) return false;
    CellContent cell;
    const std::vector<std::string> groundPart = Utils::splitExact(parts[0], "_");
    if (groundPart.size() > 2 || !number(groundPart[0], cell.ground)) return false;
    // Strength 1 is the default when only the kind is written, so "4002" reads as ice of strength
    // 1.
    cell.groundLevel = cell.ground == kNoGround ? 0 : 1;
    if (groundPart.size() == 2 && !number(groundPart[1], cell.groundLevel)) return false;
    // No ground tile has no strength, whatever is written.
    if (cell.ground == kNoGround) cell.groundLevel = 0;
    const std::vector<std::string> piecePart = Utils::splitExact(parts[1], "_");
    if (!number(piecePart[0], cell.baseType)) return false;
    if (cell.baseType == kGem) {
        // A gem must carry colour and special kind, and any other piece must stand alone: "1001_0"
        // and "1003_1" are both refused.
        if (piecePart.size() != 3 || !number(piecePart[1], cell.colour) || !number(piecePart[2], cell.magic))
            return false;
    } else if (piecePart.size() != 1) {
        return false;
    }
    if (parts.size() == 3) {
        for (const std::string& entry : Utils::splitExact(parts[2], "&")) {
            const std::vector<std::string> fields = Utils::splitExact(entry, "_");
            int type = 0, level = 0;
            if (fields.size() != 2 || !number(fields[0], type) || !number(fields[1], level)) return false;
            cell.covers.emplace_back(type, level);
        }
    }
    out = cell;
    return true;
}

std::string CellContent::toToken() const {
    std::string token;
    // The bubble mark has no digit, so only strength 1 can be written; ice has one digit, so its
    // strength must lie in 1..9. Any other ground makes the token fail.
    if (ground == kBubble && groundLevel == 1) {
        token = "~";
    } else if (ground == kIce && groundLevel >= 1 && groundLevel <= 9) {
        token = "^" + std::to_string(groundLevel);
    } else if (ground != kNoGround) {
        return "";
    }
    if (baseType == kGem) {
        if (magic == kWildCard) {
            // The '*' leaves no place for a colour, so a wild card with one has no token.
            if (colour != 0) return "";
            token += '*';
        } else {
            if (colour < 0 || colour > 6) return "";
            token += colour == 0 ? 'o' : static_cast<char>('0' + colour);
            if (magic != kPlain) {
                const char mark = letterOf(kSpecialMarks, magic);
                if (!mark) return "";
                token += mark;
            }
        }
    } else {
        const char letter = letterOf(kPieceLetters, baseType);
        if (!letter) return "";
        token += letter;
    }
    // Each cover adds a letter and one digit, so the covers of "~ow2" are the pair "w2", kind 2004
    // with strength 2.
    for (const auto& [type, level] : covers) {
        const char letter = letterOf(kCoverLetters, type);
        if (!letter || level < 1 || level > 9) return "";
        token += letter;
        token += static_cast<char>('0' + level);
    }
    return token;
}

bool CellContent::fromToken(const std::string& token, CellContent& out) {
    CellContent cell;
    std::size_t at = 0;
    // Reading past the end gives '\0', which matches no mark, digit or letter, so the tests below
    // need no length check of their own.
    auto next = [&]() { return at < token.size() ? token[at] : '\0'; };
    if (next() == '~') {
        cell.ground = kBubble;
        cell.groundLevel = 1;
        ++at;
    } else if (next() == '^') {
        ++at;
        if (!isDigit1to9(next())) return false;
        cell.ground = kIce;
        cell.groundLevel = next() - '0';
        ++at;
    }
    const char piece = next();
    if (piece == '*') {
        cell.magic = kWildCard;
        ++at;
    } else if (piece == 'o' || (piece >= '1' && piece <= '6')) {
        cell.colour = piece == 'o' ? 0 : piece - '0';
        ++at;
        // The special mark is optional. In "3|" it gives colour 3 with kind 3002; in "3w2" the 'w'
        // is not a mark, so the position stays put and the cover loop reads it.
        if (const int magic = codeOf(kSpecialMarks, next())) {
            cell.magic = magic;
            ++at;
        }
    } else if (const int base = codeOf(kPieceLetters, piece)) {
        cell.baseType = base;
        ++at;
    } else {
        return false;
    }
    // Covers are read in pairs to the very end, so a stray character or a letter without its
    // digit, as in "ow", refuses the whole token.
    while (at < token.size()) {
        const int type = codeOf(kCoverLetters, token[at]);
        if (!type || at + 1 >= token.size() || !isDigit1to9(token[at + 1])) return false;
        cell.covers.emplace_back(type, token[at + 1] - '0');
        at += 2;
    }
    out = cell;
    return true;
}
