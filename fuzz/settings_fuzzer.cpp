// Feeds arbitrary bytes to the settings store as its file. An accepted file must survive a write and
// a re-read with every value as read; a rejected one must be kept, byte for byte, beside the store.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "FuzzSupport.h"
#include "engine/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path folder = fuzzsupport::scratch() / "settings";
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    const std::string path = fuzzsupport::writeScratch("settings/settings.txt", bytes);
    const std::string backup = path + ".bad";

    engine::Settings store(path);
    const bool rejected = std::filesystem::exists(backup, error);
    if (rejected) {
        FUZZ_EXPECT(fuzzsupport::readWhole(backup) == bytes);
        FUZZ_EXPECT(store.keys().empty());
    }
    // Every value read, as read, plus one written now: all of it must come back after a re-read.
    std::map<std::string, std::string> expected;
    for (const std::string& key : store.keys()) expected[key] = store.getString(key);
    const std::string probeKey = "fuzz probe";
    const std::string probeValue = bytes.substr(0, 64);
    store.setString(probeKey, probeValue);
    expected[probeKey] = probeValue;
    for (const auto& [key, value] : expected) {
        store.getInt(key, 0);
        store.getBool(key, false);
    }

    engine::Settings again(path);
    FUZZ_EXPECT(!std::filesystem::exists(path + ".bad.2", error));
    FUZZ_EXPECT(again.keys().size() == expected.size());
    for (const auto& [key, value] : expected) FUZZ_EXPECT(again.has(key) && again.getString(key) == value);
    return 0;
}
