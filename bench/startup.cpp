// Start-up and a whole session of the game as a player meets them, run as the game executable
// (beside this program, or $GLINT_EXE) with a profile folder of its own.
//
// Start-up: from process start to the first present of the title, offscreen: the game runs with
// the offscreen video driver and "--after 0", so it draws its first frame and ends. The time is to
// the game's own first-present mark (GLINT_FIRST_PRESENT_FD); the counter "exit_ms" is the time to
// the end of the process. The screenshot variant also reads the frame back and writes it as a PNG;
// the headless one draws nothing (its time is to the exit), which shows what the drawing costs.
//
// Session: the title, the level list, level 1 played to its end by swipes swept over the board,
// and what follows (the complete dialog, the list with the next level revealed); its peak memory
// is reported as the counter "peak_MB".
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path gameExecutable() {
    if (const char* exe = std::getenv("GLINT_EXE"); exe && *exe) return exe;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "glint";
}

// Seconds from the spawn to the first present (negative when the run presented nothing) and to the exit.
struct RunTimes {
    double present = -1.0;
    double exit = 0.0;
};

// Runs the game once with the given options; false when it did not end well.
bool runGame(const std::vector<std::string>& options, const std::filesystem::path& dataDir, bool freshProfile,
             long* peakKilobytes = nullptr, RunTimes* times = nullptr) {
    if (freshProfile) std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    const std::string exe = gameExecutable().string();
    std::vector<std::string> args = {exe};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env = {"GLINT_DATA_DIR=" + dataDir.string(), "SDL_VIDEODRIVER=offscreen",
                                    "SDL_AUDIODRIVER=dummy", "LANG=C"};
    if (const char* res = std::getenv("GLINT_RESOURCES"))
        env.push_back(std::string("GLINT_RESOURCES=") + res);
    int mark[2] = {-1, -1};
    if (pipe(mark) != 0) return false;
    env.push_back("GLINT_FIRST_PRESENT_FD=" + std::to_string(mark[1]));
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(mark[1]);
    if (spawned != 0) {
        close(mark[0]);
        return false;
    }
    // The mark arrives at the first present; the pipe closes without one when the run draws nothing.
    char line[64];
    pollfd waiting{mark[0], POLLIN, 0};
    if (poll(&waiting, 1, -1) == 1 && read(mark[0], line, sizeof line) > 0 && times) times->present = since();
    close(mark[0]);
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    if (times) times->exit = since();
    if (peakKilobytes) *peakKilobytes = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A fresh profile is the very first start: the level lines are copied into the settings store.
// A returning player's start finds them there.
void startUp(benchmark::State& state, const std::vector<std::string>& options, bool freshProfile) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("glint-bench-startup-" + std::to_string(::getpid()));
    if (!freshProfile) runGame(options, folder / "data", true);
    double exitTotal = 0.0;
    for (auto _ : state) {
        RunTimes times;
        if (!runGame(options, folder / "data", freshProfile, nullptr, &times)) {
            state.SkipWithError(("the game did not run: " + gameExecutable().string()).c_str());
            break;
        }
        state.SetIterationTime(times.present >= 0.0 ? times.present : times.exit);
        exitTotal += times.exit;
    }
    if (state.iterations() > 0)
        state.counters["exit_ms"] = 1000.0 * exitTotal / static_cast<double>(state.iterations());
    std::filesystem::remove_all(folder);
}

std::string shotFile() {
    return (std::filesystem::temp_directory_path() /
            ("glint-bench-title-" + std::to_string(::getpid()) + ".png"))
        .string();
}

void BM_ProcessStartToFirstTitleFrame(benchmark::State& state) {
    startUp(state, {"--after", "0"}, false);
}

void BM_ProcessStartToTitleScreenshot(benchmark::State& state) {
    startUp(state, {"--screenshot", shotFile(), "--after", "0"}, false);
    std::filesystem::remove(shotFile());
}

void BM_ProcessStartToFirstTitleFrameFreshProfile(benchmark::State& state) {
    startUp(state, {"--after", "0"}, true);
}

void BM_ProcessStartHeadlessNoDrawing(benchmark::State& state) {
    startUp(state, {"--headless", "--after", "0"}, false);
}

// Scripted input for the session: play on the title, level 1 on the list, play on its target
// dialog, then rows of swipes (right and up from every cell) until the moves run out or the goal is
// met; swipes that match nothing cost no move.
std::vector<std::string> sessionScript(double& endTime) {
    std::vector<std::string> args = {"--seed",       "3",     "--tap",      "540,520@0.3", "--tap",
                                     "255,1514@1.5", "--tap", "540,420@2.6"};
    double t = 9.0;
    const auto drag = [&](int x1, int y1, int x2, int y2) {
        args.push_back("--drag");
        args.push_back(std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," +
                       std::to_string(y2) + "@" + std::to_string(t));
        t += 0.5;
    };
    for (int sweep = 0; sweep < 4; ++sweep) {
        for (int row = 0; row < 8; ++row) {
            for (int col = 1; col < 7; ++col) {
                const int x = 80 + 115 * col;
                const int y = 391 + 115 * row;
                drag(x, y, x + 115, y);
                if (row < 7) drag(x, y, x, y + 115);
            }
        }
    }
    endTime = t + 3.0;
    return args;
}

void BM_WholeSessionPeakMemory(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("glint-bench-session-" + std::to_string(::getpid()));
    double end = 0;
    std::vector<std::string> options = sessionScript(end);
    options.insert(options.end(), {"--screenshot", shotFile(), "--after", std::to_string(end)});
    long peak = 0;
    for (auto _ : state) {
        long run = 0;
        if (!runGame(options, folder / "data", true, &run)) {
            state.SkipWithError(("the game did not run: " + gameExecutable().string()).c_str());
            break;
        }
        peak = std::max(peak, run);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    std::filesystem::remove_all(folder);
    std::filesystem::remove(shotFile());
}

}  // namespace

BENCHMARK(BM_ProcessStartToTitleScreenshot)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(BM_WholeSessionPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ProcessStartToFirstTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK(BM_ProcessStartToFirstTitleFrameFreshProfile)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();
BENCHMARK(BM_ProcessStartHeadlessNoDrawing)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
BENCHMARK_MAIN();
