#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"

// What every fuzz target shares (include it in exactly one file of a target: it defines the target's
// start): quiet logs, a scratch folder of its own (on a RAM disk when there
// is one, since some targets write a file per input) and a way to fail loudly on a broken promise.
namespace fuzzsupport {

// Log lines of broken input would drown the fuzzer's own output.
inline void quietLogs() {
    engine::setLogSink([](const std::string&) {});
}

// A folder of this process, made on first use and emptied by the caller as it likes.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path folder = [] {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? "/dev/shm"
                                               : std::filesystem::temp_directory_path();
        std::filesystem::path made = base / ("glint-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(made, error);
        return made;
    }();
    return folder;
}

// Writes bytes to a file under the scratch folder (its folders made) and gives its path.
inline std::string writeScratch(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = scratch() / name;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path.string();
}

// Removes the scratch folder; run at exit, so that runs do not pile folders up on the RAM disk.
inline void removeScratch() {
    std::error_code error;
    std::filesystem::remove_all(scratch(), error);
}

inline std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A promise of the code under test that does not hold: a finding, like a crash.
#define FUZZ_EXPECT(condition)                                                                   \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)

}  // namespace fuzzsupport

// Every target starts the same: quiet logs, and resources read from its scratch folder, where a
// target that reads through the file layer writes its input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietLogs();
    engine::FileUtils::shared().setResourceRoot(fuzzsupport::scratch().string());
    // Registered once the folder is made, so it runs before the folder's path is destroyed.
    std::atexit(fuzzsupport::removeScratch);
    return 0;
}
