// Feeds arbitrary command lines to the game's option readers, in the order the game reads them:
// the engine's common options, then the host's, the scripted input's and the game's valued ones.
// Whatever is accepted must be within its bounds; nothing may crash or read past a word.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzWords.h"
#include "engine/Application.h"
#include "shell/ExtraOptions.h"
#include "shell/ScriptedInput.h"
#include "shell/host/HostSetup.h"

namespace {
volatile size_t gSink = 0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words = fuzzsupport::words(data, size);
    words.insert(words.begin(), "glint");
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    argv.push_back(nullptr);

    engine::Application::Options options;
    std::string error;
    size_t sum = 0;
    if (engine::Application::parseArguments(static_cast<int>(words.size()), argv.data(), options, error)) {
        FUZZ_EXPECT(options.windowSize.width > 0 && options.windowSize.height > 0);
        if (options.after) FUZZ_EXPECT(*options.after >= 0.0);
        FUZZ_EXPECT(options.extra.size() < words.size());
        ExtraOptions::takeValued(
            options.extra, {"--level", "--line-file", "--maps", "--gallery"},
            [&sum](const std::string& name, const std::string& value) { sum += name.size() + value.size(); });
        HostSetup host;
        host.takeOptions(options.extra);
        ScriptedInput script;
        script.takeOptions(options.extra);
        sum += options.extra.size() + script.empty();
    } else {
        FUZZ_EXPECT(!error.empty());
    }
    gSink = sum;
    return 0;
}
