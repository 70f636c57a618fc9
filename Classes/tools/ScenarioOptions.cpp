/*
 * Turns the command-line words of a scenario into options, stopping at the first problem with a
 * message. One loop reads the arguments and checks each value by itself; rules that involve
 * several arguments wait until the loop is done, so the arguments may come in any order. The
 * number reader is shared by the level and the seed, each with its own upper bound.
 */
#include "tools/ScenarioOptions.h"

#include <limits>

#include "level/BuiltinLevels.h"

namespace {
// Highest level number a map file may give.
constexpr unsigned long long kMaxMapLevel = 999999;
}  // namespace

// Signs, spaces and an empty text are refused, and leading zeros count towards the 20 characters.
// `out` is written only on success.
bool readToolNumber(const std::string& text, unsigned long long max, unsigned long long& out) {
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    unsigned long long value = 0;
    for (const char c : text) {
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Tests before multiplying, so the value cannot overflow. With a max of 255 and 25 read so
        // far, a 6 is refused because (255 - 6) / 10 is 24, while a 5 passes.
        if (digit > max || value > (max - digit) / 10) return false;  // max - digit must not wrap
        value = value * 10 + digit;
    }
    out = value;
    return true;
}

bool ScenarioOptions::parse(const std::vector<std::string>& args, ScenarioOptions& out, std::string& error) {
    // Clears whatever an earlier parse left; the check for a repeated --maps relies on the file
    // name starting out empty.
    out = ScenarioOptions{};
    bool seenLevel = false;
    bool seenFile = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--core") {
            out.core = true;
            continue;
        }
        const bool takesValue = name == "--level" || name == "--line-file" || name == "--maps" ||
                                name == "--seed" || name == "--swap" || name == "--host";
        if (!takesValue) {
            error = "unknown argument \"" + name + "\"";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        // Steps past the value so that the loop does not take it for an argument name. Whatever
        // follows counts as the value, so "--level --core" fails as a bad number.
        const std::string& value = args[++i];
        unsigned long long number = 0;
        if (name == "--level") {
            // Only the wide map limit applies here, since a --maps may still follow; the built-in
            // limit is checked after the loop.
            if (seenLevel || !readToolNumber(value, kMaxMapLevel, number) || number < 1) {
                error = "--level needs one level number, not \"" + value + "\"";
                return false;
            }
            out.level = static_cast<int>(number);
            seenLevel = true;
        } else if (name == "--line-file") {
            if (seenFile || value.empty()) {
                error = "--line-file needs one file name";
                return false;
            }
            out.lineFile = value;
            seenFile = true;
        } else if (name == "--maps") {
            if (!out.mapFile.empty() || value.empty()) {
                error = "--maps needs one file name";
                return false;
            }
            out.mapFile = value;
        } else if (name == "--seed") {
            if (!readToolNumber(value, std::numeric_limits<uint32_t>::max(), number)) {
                error = "--seed needs a number 0..4294967295, not \"" + value + "\"";
                return false;
            }
            out.seed = static_cast<uint32_t>(number);
        } else if (name == "--swap") {
            const std::optional<SwapMove> move = SwapMove::parse(value);
            if (!move) {
                error =
                    "--swap needs ROW,COL,DIR with ROW and COL 0..8 and DIR left, right, up or down, not \"" +
                    value + "\"";
                return false;
            }
            // Swaps pile up in the order given, whereas a repeated --seed or --host replaces the
            // earlier one.
            out.swaps.push_back(*move);
        } else if (!parseToolHost(value, out.host)) {
            error = "--host needs none or video, not \"" + value + "\"";
            return false;
        }
    }
    // With a map file the level is optional and may lie above the built-in count.
    if (!out.mapFile.empty()) {
        if (seenFile) {
            error = "takes --maps FILE [--level N] or --line-file FILE, not both";
            return false;
        }
        return true;
    }
    // The two flags are equal when both or neither were given, and both cases are wrong.
    if (seenLevel == seenFile) {
        error = "needs exactly one of --level N, --line-file FILE and --maps FILE";
        return false;
    }
    if (out.level > BuiltinLevels::kLevelCount) {
        error = "--level needs a built-in level number 1.." + std::to_string(BuiltinLevels::kLevelCount) +
                " (or --maps FILE)";
        return false;
    }
    return true;
}
