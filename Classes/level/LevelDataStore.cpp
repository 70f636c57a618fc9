// The settings-store side of LevelData: stored copies of the level lines.
#include <string>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "level/BuiltinLevels.h"
#include "level/LevelData.h"

namespace {
const char* const kRowFormat = "===need syn level config===: {%d, \"%s\"},";
// A stored line is logged as a row up to this length (the built-in lines are under 2,000
// characters); a longer one is cut, and the row says so.
constexpr size_t kMaxLoggedLineBytes = 4096;

// A stored line as one log row shows it: on one line, cut when it is far too long for a level.
std::string rowText(const std::string& line) {
    std::string text;
    for (const char c : line.substr(0, kMaxLoggedLineBytes)) {
        if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else {
            text += c;
        }
    }
    if (line.size() > kMaxLoggedLineBytes)
        text += "... (cut; " + std::to_string(line.size()) + " bytes in all)";
    return text;
}

// Keys of stored lines: this prefix and a level number.
const std::string& keyPrefix() {
    static const std::string prefix = LevelData::configKey(1).substr(0, LevelData::configKey(1).size() - 1);
    return prefix;
}

// The level number of a stored-line key: 0 when what follows the prefix is not a level number.
int levelOfKey(const std::string& key) {
    const std::string digits = key.substr(keyPrefix().size());
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(digits);
}
}  // namespace

int LevelData::getTotalLevel() {
    return BuiltinLevels::kLevelCount;
}

void LevelData::synConfig() {
    synConfig(engine::Settings::shared());
}

void LevelData::synConfig(engine::Settings& store) {
    const engine::Settings::Batch oneWrite(store);
    for (const newLevelInfo& info : BuiltinLevels::table()) {
        const std::string key = configKey(info.level);
        const std::string stored = store.getString(key);
        if (stored.empty()) {
            store.setString(key, info.text);
        } else if (stored != info.text) {
            engine::log(kRowFormat, info.level, rowText(stored).c_str());
        }
    }
    // Play reads the built-in table only: a stored line of any other level opens no level.
    for (const std::string& key : store.keys()) {
        if (key.compare(0, keyPrefix().size(), keyPrefix()) != 0) continue;
        const int level = levelOfKey(key);
        if (level >= 1 && level <= BuiltinLevels::kLevelCount && key == configKey(level)) continue;
        const std::string stored = store.getString(key);
        if (stored.empty()) continue;
        engine::log(
            "LEVEL: stored line \"%s\" is not one of the %d built-in levels; it is never shown or played: "
            "{%d, \"%s\"},",
            key.c_str(), BuiltinLevels::kLevelCount, level, rowText(stored).c_str());
    }
}
