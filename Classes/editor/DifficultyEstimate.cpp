/*
 * Plays a level line in a separate command line process and turns its JSON answer into figures,
 * without blocking the caller. start() writes the line to a temporary file and spawns the tool
 * with its output on a pipe; poll() drains that pipe and, at its end, calls finish(), which reaps
 * the process and parses the text. The child and the pipe exist only while the state is RUNNING,
 * and stop() releases both. The caller has to keep calling poll(), since nothing else moves a
 * running estimate to READY.
 */
#include "editor/DifficultyEstimate.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include <json/json.h>

#include "engine/Log.h"

extern char** environ;

namespace {

// The tool's answer is a few kilobytes; more is not an answer.
constexpr std::size_t kMaxOutput = 1 << 20;

// A steady clock has an arbitrary origin, so only differences between two readings mean anything,
// but changes of the system time do not disturb them.
double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into one
// job.
int workers() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 64u));
}

}  // namespace

DifficultyEstimate::DifficultyEstimate() = default;

// Stopping first ends the tool before the file it was given is removed.
DifficultyEstimate::~DifficultyEstimate() {
    stop();
    if (!lineFile_.empty()) std::filesystem::remove(lineFile_);
}

// Falls back to the bare name when the link cannot be read; access() and posix_spawn() then look
// in the current directory, as neither searches PATH.
std::string DifficultyEstimate::toolPath() {
    std::error_code failed;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed) return "glint-cli";
    return (self.parent_path() / "glint-cli").string();
}

void DifficultyEstimate::stop() {
    if (child_ > 0) {
        // The tool runs its games in worker processes of its own process group.
        ::kill(-child_, SIGTERM);
        ::waitpid(child_, nullptr, 0);
        // The wait above reaps the child, so no zombie stays behind and the old process id must
        // not be signalled again.
        child_ = -1;
    }
    if (pipe_ >= 0) {
        ::close(pipe_);
        pipe_ = -1;
    }
    // READY and FAILED survive a stop; only an unfinished estimate goes back to IDLE, which lets
    // the same line be started again.
    if (state_ == State::RUNNING) {
        state_ = State::IDLE;
        ++revision_;
    }
}

void DifficultyEstimate::start(const std::string& line) {
    // FAILED counts here too: a line that failed is not tried again until another line has been
    // started in between.
    if (line == line_ && state_ != State::IDLE) return;
    stop();
    line_ = line;
    output_.clear();
    problem_.clear();
    ++revision_;
    if (lineFile_.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/glint-estimate-XXXXXX";
        // mkstemp() replaces the X characters in place, so the pattern becomes the real name. The
        // file is made once per object and overwritten for each new line.
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) {
            state_ = State::FAILED;
            problem_ = "no temporary file for the line";
            return;
        }
        ::close(fd);
        lineFile_ = pattern;
    }
    {
        // The enclosing block closes the stream, and so flushes it, before the tool is started.
        std::ofstream out(lineFile_, std::ios::binary | std::ios::trunc);
        out << line << "\n";
        if (!out) {
            state_ = State::FAILED;
            problem_ = "cannot write the line to " + lineFile_;
            return;
        }
    }
    const std::string tool = toolPath();
    if (::access(tool.c_str(), X_OK) != 0) {
        state_ = State::FAILED;
        problem_ = "the estimate needs " + tool;
        return;
    }
    int fds[2];
    // Close-on-exec keeps both original pipe ends out of the tool; the copy that dup2 makes on its
    // standard output does not carry the flag and stays open.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        state_ = State::FAILED;
        problem_ = "no pipe to the tool";
        return;
    }
    const std::vector<std::string> args = {tool,          "autoplay",
                                           "--line-file", lineFile_,
                                           "--games",     std::to_string(kGames),
                                           "--seed",      std::to_string(kSeed),
                                           "--jobs",      std::to_string(workers()),
                                           "--json"};
    // These pointers lead into args, which must stay unchanged until the spawn is done.
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child the leader of a new group numbered like its own pid, which is what
    // lets stop() signal -child_.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);
    // The write end is closed on this side in either case; if it stayed open, poll() would never
    // see the end of the output.
    if (spawned != 0) {
        ::close(fds[0]);
        state_ = State::FAILED;
        problem_ = "cannot start " + tool;
        return;
    }
    child_ = pid;
    pipe_ = fds[0];
    ::fcntl(pipe_, F_SETFL, O_NONBLOCK);
    state_ = State::RUNNING;
    startedAt_ = nowSeconds();
}

void DifficultyEstimate::poll(bool wait) {
    if (state_ != State::RUNNING || pipe_ < 0) return;
    while (true) {
        pollfd entry{pipe_, POLLIN, 0};
        // A timeout of 0 returns at once when nothing has arrived, and -1 sleeps until there is
        // data or the pipe closes.
        const int ready = ::poll(&entry, 1, wait ? -1 : 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;
        char buffer[4096];
        const ssize_t n = ::read(pipe_, buffer, sizeof buffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!wait) return;
            continue;
        }
        // Zero bytes means the writers have closed the pipe; a read error other than the two above
        // ends the estimate as well.
        if (n <= 0) {
            finish();
            return;
        }
        output_.append(buffer, static_cast<std::size_t>(n));
        if (output_.size() > kMaxOutput) {
            // stop() must come first: it counts the revision only while the state is RUNNING, and
            // it sets IDLE, which FAILED then replaces.
            stop();
            state_ = State::FAILED;
            problem_ = "the tool said too much";
            return;
        }
    }
}

void DifficultyEstimate::finish() {
    ++revision_;
    ::close(pipe_);
    pipe_ = -1;
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = -1;
    Figures figures;
    // The exit status only picks the message when the text does not parse; readable figures are
    // accepted whatever the status. On failure figures_ keeps the values of an earlier estimate,
    // so state() has to be checked before using them.
    if (!readFigures(output_, figures)) {
        state_ = State::FAILED;
        problem_ = WIFEXITED(status) && WEXITSTATUS(status) == 2 ? "the bot cannot play this line"
                                                                 : "the bot's games gave no figures";
        return;
    }
    figures.seconds = nowSeconds() - startedAt_;
    figures_ = figures;
    state_ = State::READY;
}

// Fills a local copy and assigns it at the end, so `out` is untouched on failure. Games, wins and
// the four star counts are required; a missing rate reads as 0, as jsoncpp converts a null value
// to zero.
bool DifficultyEstimate::readFigures(const std::string& json, Figures& out) {
    Json::CharReaderBuilder builder;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors) || !root.isObject())
        return false;
    const Json::Value& levels = root["levels"];
    if (!levels.isArray() || levels.size() != 1 || !levels[0].isObject()) return false;
    const Json::Value& level = levels[0];
    const Json::Value& stars = level["stars"];
    if (!level["games"].isInt() || !level["wins"].isInt() || !stars.isArray() || stars.size() != 4)
        return false;
    Figures figures;
    figures.games = level["games"].asInt();
    figures.wins = level["wins"].asInt();
    figures.winRate = level["winRate"].asDouble();
    figures.winLow = level["winLow"].asDouble();
    figures.winHigh = level["winHigh"].asDouble();
    for (Json::ArrayIndex i = 0; i < 4; ++i) figures.stars[i] = stars[i].asInt();
    figures.bestMovesLeft = level["bestMovesLeft"].asInt();
    figures.shufflesPerGame = level["rearrangementsPerGame"].asDouble();
    if (figures.games <= 0) return false;
    out = figures;
    return true;
}
