// The settings-store side of LevelData: stored copies of the level lines.
#include "engine/Log.h"
#include "engine/Settings.h"
#include "level/BuiltinLevels.h"
#include "level/LevelData.h"

int LevelData::getTotalLevel() {
    return getTotalLevel(engine::Settings::shared());
}

int LevelData::getTotalLevel(const engine::Settings& store) {
    int total = BuiltinLevels::kLevelCount;
    while (!store.getString(configKey(total + 1)).empty()) ++total;
    return total;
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
            engine::log("===need syn level config===: \n, {%d, \"%s\"},", info.level, stored.c_str());
        }
    }
    for (int level = BuiltinLevels::kLevelCount + 1;; ++level) {
        const std::string stored = store.getString(configKey(level));
        if (stored.empty()) break;
        engine::log("===need syn level config===: \n, {%d, \"%s\"},", level, stored.c_str());
    }
}
