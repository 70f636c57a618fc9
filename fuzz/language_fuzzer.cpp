// Feeds arbitrary text to the localised-text table as its language file and asks it for every key
// the game shows, plain and formatted with the extreme numbers. No text may grow beyond its bound.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Common/LanUtils.h"
#include "FuzzSupport.h"

namespace {
volatile size_t gSink = 0;
const char* const kKeys[] = {"LEVEL",
                             "LEVEL_DONE",
                             "LEVEL_FAILED",
                             "SCORE",
                             "GOAL_COLLECT",
                             "GOAL_BUBBLE",
                             "GOAL_RESCUE",
                             "GOAL_BRING",
                             "GOAL_STONE",
                             "COLLECT_FAILED",
                             "OUT_OF_MOVE",
                             "OPTIONS",
                             "LEVELS",
                             "MOVES",
                             "COLLECT",
                             "GOAL",
                             ""};
// A text is cut to 512 bytes; a format adds one number of at most 16 characters.
constexpr size_t kMaxShownBytes = 512 + 16;
}  // namespace

// The JSON reader is the system's library, built without frame pointers: AddressSanitizer's fast
// unwinder walks garbage through its frames, so nearly every allocation gets a stack trace of its
// own, and the sanitizer's stack store (never freed) grows by megabytes a second. The exact unwinder
// keeps the traces true and the store small, at about a quarter of the speed.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::writeScratch("language/en.json", std::string(reinterpret_cast<const char*>(data), size));
    LanUtils table("language/en.json");
    size_t sum = table.isLoaded();
    for (const char* key : kKeys) {
        sum += std::char_traits<char>::length(table.getLocalString(key));
        FUZZ_EXPECT(std::char_traits<char>::length(table.getLocalString(key)) <= kMaxShownBytes);
        for (int value : {INT_MIN, -1, 0, 7, INT_MAX}) {
            const std::string shown = table.formatLocalString(key, value);
            FUZZ_EXPECT(shown.size() <= kMaxShownBytes);
            sum += shown.size();
        }
    }
    gSink = sum;
    return 0;
}
