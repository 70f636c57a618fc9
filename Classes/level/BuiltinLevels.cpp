#include "level/BuiltinLevels.h"

#include "engine/Log.h"

const std::string& BuiltinLevels::lineFor(int level) {
    if (level < 1 || level > kLevelCount) {
        // Level numbers start at 1; 0 and below would read before the table.
        engine::log("RELEASE 模式下不可能有这么多关卡");
        level = kLevelCount;
    }
    return table()[level - 1].text;
}
