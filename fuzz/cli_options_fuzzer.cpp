// Feeds arbitrary command lines to the option readers of glint-cli: the number reader every command
// uses, the swap and host readers and the options of play. Whatever is accepted must be within its
// bounds; nothing may crash or read past a word.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzWords.h"
#include "level/BuiltinLevels.h"
#include "tools/ScenarioOptions.h"
#include "tools/SwapMove.h"
#include "tools/ToolHosts.h"

namespace {
volatile size_t gSink = 0;
const unsigned long long kBounds[] = {0, 1, 9, 70, 255, 4294967295ull, 18446744073709551615ull};
constexpr int kBoardSize = 9;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> words = fuzzsupport::words(data, size);
    size_t sum = 0;
    for (const std::string& word : words) {
        for (unsigned long long max : kBounds) {
            unsigned long long value = 0;
            if (readToolNumber(word, max, value)) {
                FUZZ_EXPECT(value <= max);
                FUZZ_EXPECT(!word.empty() && word.find_first_not_of("0123456789") == std::string::npos);
                sum += static_cast<size_t>(value & 0xff);
            }
        }
        if (const auto move = SwapMove::parse(word)) {
            FUZZ_EXPECT(move->row >= 0 && move->row < kBoardSize && move->col >= 0 && move->col < kBoardSize);
        }
        ToolHost host{};
        sum += parseToolHost(word, host);
    }
    ScenarioOptions options;
    std::string error;
    if (ScenarioOptions::parse(words, options, error)) {
        FUZZ_EXPECT(options.lineFile.empty() || options.mapFile.empty());
        if (options.lineFile.empty() && options.mapFile.empty())
            FUZZ_EXPECT(options.level >= 1 && options.level <= BuiltinLevels::kLevelCount);
        for (const SwapMove& move : options.swaps)
            FUZZ_EXPECT(move.row >= 0 && move.row < kBoardSize && move.col >= 0 && move.col < kBoardSize);
    } else {
        FUZZ_EXPECT(!error.empty());
    }
    gSink = sum + options.swaps.size();
    return 0;
}
