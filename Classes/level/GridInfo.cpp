/*
 * Holds one board cell and fills it from its cell string. Every constructor goes through the one
 * taking row and column, which resets the record to a random plain gem without ground, and parsing
 * then overwrites the parts it can read. The logging parser wraps the collecting one, so both
 * treat a string alike.
 */
#include "level/GridInfo.h"

#include "Common/Utils.h"
#include "engine/Log.h"

// Hash 47 becomes row 5, column 2, since 5 * 9 + 2 = 47.
GridInfo::GridInfo(int hash) : GridInfo(rowOf(hash), colOf(hash)) {}

GridInfo::GridInfo(int row, int col) : row_(row), col_(col) {
    reset();
}

GridInfo::GridInfo(int hash, const std::string& config) : GridInfo(hash) {
    setConfigString(config);
}

// Row and column must be set before this runs, because they are copied into the ground and piece
// parts.
void GridInfo::reset() {
    empty_ = false;
    ground_ = GroundData{row_, col_, 0, 0};
    block_ = BlockItemData{row_, col_, 1001, 0, 3001};
    covers_.clear();
}

bool GridInfo::onBoard() const {
    return row_ >= 0 && row_ < kBoardSize && col_ >= 0 && col_ < kBoardSize;
}

void GridInfo::setConfigString(const std::string& config) {
    std::vector<std::string> problems;
    setConfigString(config, problems);
    for (const std::string& problem : problems) {
        engine::log("CELL %d (\"%s\"): %s", getGridHash(), config.c_str(), problem.c_str());
    }
}

// Problems are appended to the caller's list without clearing it. A true answer may still come
// with problems, for example when a single cover was skipped.
bool GridInfo::setConfigString(const std::string& config, std::vector<std::string>& problems) {
    const std::vector<std::string> parts = Utils::split(config, ",");
    if (parts.size() < 2) {
        problems.push_back("needs a ground part and a piece part; cell skipped");
        return false;
    }
    const std::vector<std::string> groundFields = Utils::split(parts[0], "_");
    const std::vector<std::string> pieceFields = Utils::split(parts[1], "_");
    // Both checks stand before the first assignment, which is what keeps the record unchanged on a
    // false answer.
    if (groundFields.empty() || pieceFields.empty()) {
        problems.push_back("ground or piece part holds no number; cell skipped");
        return false;
    }

    // For "0,1001_0_3001" the kind becomes 0 and the strength 1, so the kind, not the strength,
    // tells whether there is ground.
    ground_.type = Utils::readInt(groundFields[0]);
    // A ground tile without a written strength has strength 1.
    ground_.level = groundFields.size() > 1 ? Utils::readInt(groundFields[1]) : 1;

    block_.baseType = Utils::readInt(pieceFields[0]);
    if (block_.baseType == 1001) {
        if (pieceFields.size() >= 3) {
            block_.typeId = Utils::readInt(pieceFields[1]);
            block_.magicType = Utils::readInt(pieceFields[2]);
        } else {
            // A gem needs colour and special kind; keep what the record held (a random plain gem
            // for a new record) rather than reading fields that are not there.
            problems.push_back("gem \"" + parts[1] + "\" lacks its colour and special kind; kept " +
                               std::to_string(block_.typeId) + "_" + std::to_string(block_.magicType));
        }
    }

    if (parts.size() == 3) {
        for (const std::string& entry : Utils::split(parts[2], "&")) {
            const std::vector<std::string> fields = Utils::split(entry, "_");
            if (fields.size() < 2) {
                problems.push_back("cover \"" + entry + "\" has no strength; cover skipped");
                continue;
            }
            covers_.push_back(CoverInfo{Utils::readInt(fields[0]), Utils::readInt(fields[1]), row_, col_});
        }
    }
    if (parts.size() > 3) {
        problems.push_back("has " + std::to_string(parts.size()) + " comma-separated parts; covers ignored");
    }
    empty_ = false;
    return true;
}
