#pragma once

#include <sys/types.h>
#include <array>
#include <string>

// The live difficulty estimate of the level editor: a few hundred games of the autoplay bot on the
// edited line, played by the headless tool `glint-cli autoplay` beside the game over every core, so
// the editor never waits for them. A new line stops the games of the old one.
//
// The tool is found next to the running program; without it (or without processes, as in a browser)
// the estimate says it is unavailable.
class DifficultyEstimate {
  public:
    // Games per estimate and the fixed seed of their series (the same line gives the same figures).
    static constexpr int kGames = 240;
    static constexpr unsigned kSeed = 7;

    enum class State { IDLE, RUNNING, READY, FAILED };

    // The figures of the last finished estimate.
    struct Figures {
        int games = 0;
        int wins = 0;
        double winRate = 0.0;
        double winLow = 0.0;  // 95 % interval (Wilson)
        double winHigh = 0.0;
        std::array<int, 4> stars{};  // games ending with 0, 1, 2, 3 stars
        int bestMovesLeft = -1;      // fewest moves left among the best 5 % of wins, -1 without a win
        double shufflesPerGame = 0.0;
        double seconds = 0.0;  // wall time from the start of the estimate to its figures
    };

    DifficultyEstimate();
    ~DifficultyEstimate();
    DifficultyEstimate(const DifficultyEstimate&) = delete;
    DifficultyEstimate& operator=(const DifficultyEstimate&) = delete;

    // Starts estimating a level line (stopping a running estimate); nothing when the line is the
    // one estimated or being estimated.
    void start(const std::string& line);
    // Reads what the tool has sent so far; call once a frame. With `wait` it waits for the end.
    void poll(bool wait = false);
    // Stops a running estimate.
    void stop();

    State state() const { return state_; }
    const Figures& figures() const { return figures_; }
    // Why the last estimate failed (or why there is none).
    const std::string& problem() const { return problem_; }
    // The line the figures (or the running estimate) belong to.
    const std::string& line() const { return line_; }
    // Counts every start and every end of an estimate: a view redraws when it moves.
    int revision() const { return revision_; }

    // The tool's path: `glint-cli` beside the running program.
    static std::string toolPath();
    // Reads the tool's JSON answer; false when it does not hold one level's figures.
    static bool readFigures(const std::string& json, Figures& out);

  private:
    void finish();

    State state_ = State::IDLE;
    Figures figures_;
    std::string problem_;
    std::string line_;
    std::string lineFile_;
    std::string output_;
    pid_t child_ = -1;
    int pipe_ = -1;
    double startedAt_ = 0.0;
    int revision_ = 0;
};
