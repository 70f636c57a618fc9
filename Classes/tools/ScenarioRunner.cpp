/*
 * Plays a list of swaps on a level and reports the board before and after them as JSON. A run
 * first settles where the level comes from: a line file, a map file or, when the line stays empty,
 * the built-in level number. It then builds either the board core stage or the headless play field
 * and hands it to one shared template, together with a small adapter that reads the board. Input
 * problems end the run before any play starts, with a message and no report.
 */
#include "tools/ScenarioRunner.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "board/PopStagePanel.h"
#include "engine/LocalFile.h"
#include "level/LevelData.h"
#include "level/LevelLineChecker.h"
#include "tools/BoardSnapshot.h"
#include "tools/CoreStage.h"
#include "tools/HeadlessStage.h"
#include "tools/JsonWriter.h"
#include "tools/MapLevels.h"

namespace {
// A level line longer than this is not a level line.
constexpr size_t kMaxLineFileBytes = 1 << 20;

// The header a level line cannot do without: LEVEL, MOVE, GEM and TYPE (STONE too when given) as
// numbers within the bounds the level checker holds them to, and a POSITIONS list. The parser reads anything
// else leniently, like the game.
std::string headerProblem(const std::string& line) {
    // Splits the line at "<>" and each item at its first colon. "LEVEL:5<>MOVE:20" gives LEVEL
    // with 5 and MOVE with 20. When a key is repeated, emplace keeps the first value.
    std::map<std::string, std::string> items;
    size_t at = 0;
    while (at <= line.size()) {
        // Without a further "<>" the search gives npos; the minimum turns that into the line's
        // end, and the step of 2 then ends the loop.
        const size_t end = std::min(line.find("<>", at), line.size());
        const std::string item = line.substr(at, end - at);
        const size_t colon = item.find(':');
        if (colon != std::string::npos) items.emplace(item.substr(0, colon), item.substr(colon + 1));
        at = end + 2;
    }
    // Missing keys are looked for before values are checked, so a missing TYPE is reported ahead
    // of a MOVE out of bounds.
    for (const char* key : {"LEVEL", "MOVE", "GEM", "TYPE"}) {
        if (!items.count(key)) return std::string("it has no ") + key;
    }
    for (const char* key : {"LEVEL", "MOVE", "GEM", "STONE", "TYPE"}) {
        const auto it = items.find(key);
        if (it == items.end()) continue;
        if (std::string problem = LevelLineChecker::headerProblem(key, it->second); !problem.empty())
            return problem;
    }
    if (!items.count("POSITIONS")) return "it has no POSITIONS";
    return {};
}
}  // namespace

// Only the first non-blank line is judged; it must pass or the whole file is refused, and later
// lines are not looked at. `line` is set only on success.
bool ScenarioRunner::readLineFile(const std::string& path, std::string& line, std::string& error) {
    const engine::LocalFile::Result file = engine::LocalFile::read(path, kMaxLineFileBytes);
    if (file.outcome != engine::LocalFile::Outcome::Read) {
        error = "cannot read the level line file \"" + path + "\": it " + file.problem;
        return false;
    }
    std::istringstream lines(file.text);
    std::string candidate;
    int lineNumber = 0;
    while (std::getline(lines, candidate)) {
        // Blank lines are counted too, so the number in a message matches the line in the file.
        ++lineNumber;
        // Files with Windows line ends leave a carriage return behind, which would otherwise
        // become part of the last item.
        if (!candidate.empty() && candidate.back() == '\r') candidate.pop_back();
        if (candidate.find_first_not_of(" \t") == std::string::npos) continue;
        LevelData probe;
        probe.parseLineQuietly(candidate);
        // A header problem takes precedence over the parser's own list, of which only the first
        // entry is reported.
        std::string problem = headerProblem(candidate);
        if (problem.empty() && !probe.getParseProblems().empty()) problem = probe.getParseProblems().front();
        if (!problem.empty()) {
            error = "the level line in \"" + path + "\" (line " + std::to_string(lineNumber) +
                    ") is broken: " + problem;
            return false;
        }
        // A line can parse without problems and still describe no cell; both loops stop at the
        // first cell found.
        bool anyCell = false;
        for (int row = 0; row < 9 && !anyCell; ++row) {
            for (int col = 0; col < 9 && !anyCell; ++col) anyCell = probe.isSlotAvailable(row, col);
        }
        if (!anyCell) {
            error = "the level line in \"" + path + "\" (line " + std::to_string(lineNumber) +
                    ") has no board cell";
            return false;
        }
        line = candidate;
        return true;
    }
    error = "the level line file \"" + path + "\" holds no level line";
    return false;
}

bool ScenarioRunner::readMapLine(const std::string& path, int level, std::string& line, std::string& error) {
    std::vector<std::string> lines;
    // Level 0 becomes an empty wish list, which asks for every level of the map. The count below
    // therefore passes only when the map holds exactly one.
    if (!MapLevels::read(path, level > 0 ? std::vector<int>{level} : std::vector<int>{}, lines, error))
        return false;
    if (lines.size() != 1) {
        error = path + " holds " + std::to_string(lines.size()) + " levels: pick one with --level N";
        return false;
    }
    line = lines.front();
    return true;
}

namespace {
// Plays the scenario on a stage (the play field run headless, or the board core) and writes the
// report; both stages answer the same questions, so both write the same report.
template <class Stage, class Snapshot>
int playScenario(Stage& stage, const Snapshot& snapshot, const ScenarioOptions& options,
                 const std::string& line, std::string& json) {
    // The level number counts only when there is no line, so a line read from a file always wins.
    if (line.empty()) {
        stage.start(options.level, options.seed);
    } else {
        stage.startWithLine(line, options.seed);
    }
    // The board has to come to rest before the first snapshot, or "start" would show it in motion.
    // If it does not settle, the start is still reported but no swap is made.
    bool settled = stage.waitForPlayer(true, options.settleLimit);

    JsonWriter out;
    out.beginObject();
    out.key("level").value(snapshot.level());
    out.key("seed").value(static_cast<long long>(options.seed));
    out.key("start");
    snapshot.take().write(out);
    out.key("moves").beginArray();
    // The loop goes on only while the board settles. A swap that leaves it unsettled still gets
    // its entry, because the flag is tested before the next swap; the swaps after it are dropped.
    // A swap that was not accepted does not end the loop by itself.
    for (size_t i = 0; settled && i < options.swaps.size(); ++i) {
        const SwapMove& move = options.swaps[i];
        const SwapResult result = stage.swap(move, true, options.settleLimit);
        settled = result.settled;
        out.beginObject();
        out.key("swap").beginArray().value(move.row).value(move.col).value(move.directionName()).endArray();
        out.key("accepted").value(result.accepted);
        out.key("after");
        snapshot.take().write(out);
        out.endObject();
    }
    out.endArray();
    out.endObject();
    // The report is handed over in both outcomes, so a caller can read how far an unsettled run
    // came.
    json = out.take();
    return settled ? ScenarioRunner::kOk : ScenarioRunner::kNotSettled;
}

// Gives the play field the same two questions as the core adapter below. It holds a reference, so
// the stage must outlive it, and each take reads the board as it stands at that moment.
struct PanelSnapshot {
    const HeadlessStage& stage;
    int level() const { return stage.panel().getLevel(); }
    BoardSnapshot take() const { return BoardSnapshot::take(stage.panel()); }
};

struct CoreSnapshot {
    const CoreStage& stage;
    int level() const { return stage.core().getLevel(); }
    BoardSnapshot take() const { return stage.snapshot(); }
};
}  // namespace

int ScenarioRunner::run(const ScenarioOptions& options, std::string& json, std::string& error) {
    std::string line;
    if (!options.lineFile.empty() && !readLineFile(options.lineFile, line, error)) return kBadInput;
    // Were both files set, the map's line would replace the other; the argument parser lets only
    // one through.
    if (!options.mapFile.empty() && !readMapLine(options.mapFile, options.level, line, error))
        return kBadInput;
    if (options.core) {
        CoreStage stage(options.host);
        return playScenario(stage, CoreSnapshot{stage}, options, line, json);
    }
    // The play field needs the process prepared before its stage is built; a core run has returned
    // by now and skips this.
    if (!HeadlessStage::prepareProcess(error)) return kBadInput;
    HeadlessStage stage(options.host);
    return playScenario(stage, PanelSnapshot{stage}, options, line, json);
}
