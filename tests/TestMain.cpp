// Entry point of every test program: tests run headless, whoever starts them (ctest, a shell, a
// debugger), so SDL is pointed at its offscreen video and dummy audio drivers unless the caller
// chose others. Each test program keeps its player profile in a data folder of its own: copies of
// the game that share a profile see each other's writes, and test programs run side by side must not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
// Removes the program's data folder at exit.
struct DataFolder {
    std::filesystem::path path;
    ~DataFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};
}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* given = std::getenv("GLINT_DATA_DIR");
    // A unique name, not the process id alone: ids come round again, and a folder a killed test
    // left behind would hand its profile to a later one.
    const std::filesystem::path base(given && *given ? given
                                                     : std::filesystem::temp_directory_path().string());
    std::error_code error;
    std::filesystem::create_directories(base, error);
    std::string pattern = (base / ("test-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) std::filesystem::create_directories(pattern, error);
    DataFolder data{pattern};
    setenv("GLINT_DATA_DIR", data.path.c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
