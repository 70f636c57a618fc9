// The board core against the whole play field: the same level, seed and swaps must give the same
// report, byte for byte, on the board core alone (`glint-cli play --core`) and on the play field
// run headless. Every built-in level and made level lines from the soak's line maker, each with
// 33 swaps: one that makes a line on the board the swaps before left, then two random ones
// (mostly refused), eleven times over.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "Common/Utils.h"
#include "ToolsSupport.h"
#include "level/BuiltinLevels.h"
#include "tools/CoreStage.h"
#include "tools/RandomLevelMaker.h"
#include "tools/ScenarioRunner.h"

namespace {

// An upper bound: chooseSwaps stops early when the level has ended at the start of a round or a
// swap does not settle.
constexpr int kRounds = 11;
constexpr int kMadeLines = 12;

// Null stands for both a place off the board and a hole inside it, and the callers build on that.
// The pointer reaches into snap, so it is good only while the snapshot lives.
const CellSnapshot* at(const BoardSnapshot& snap, int row, int col) {
    for (const CellSnapshot& c : snap.cells) {
        if (c.row == row && c.col == col) return &c;
    }
    return nullptr;
}

// True for a gem, symbol or stone under an egg, iron or cookie cover; goodSwaps leaves out swaps
// that touch such a cell. One matching cover among several is enough, and null counts as not held.
bool holds(const CellSnapshot* c) {
    if (!c || (c->kind != BLOCK_GEM && c->kind != BLOCK_SYMBOL && c->kind != BLOCK_STONE)) return false;
    for (const auto& [type, strength] : c->covers) {
        if (type == COVER_EGG || type == COVER_IRON || type == COVER_COOKIE) return true;
    }
    return false;
}

// The colour a cell brings to a line, or -1 when it can bring none: no cell, no gem, a wild card,
// or a gem under wood.
int colourOf(const CellSnapshot* c) {
    if (!c || c->kind != BLOCK_GEM || c->magic == MAGIC_WILDCARD) return -1;
    for (const auto& cover : c->covers) {
        if (cover.first == COVER_WOOD) return -1;
    }
    return c->colour;
}

// Swaps that line up three, or fire two specials or a wild card, as the board shows them.
std::vector<SwapMove> goodSwaps(const BoardSnapshot& snap) {
    std::vector<SwapMove> found;
    for (const CellSnapshot& p : snap.cells) {
        // Two directions are enough: each neighbouring pair is met once, from its left or lower
        // cell, as Up leads to the next higher row. Left and Down would list the same pairs again.
        for (SwapDirection dir : {SwapDirection::Right, SwapDirection::Up}) {
            const SwapMove move{p.row, p.col, dir};
            const CellSnapshot* q = at(snap, move.targetRow(), move.targetCol());
            if (p.kind == BLOCK_NONE || !q || q->kind == BLOCK_NONE || holds(&p) || holds(q)) continue;
            const bool specials = p.magic != MAGIC_NONE && q->magic != MAGIC_NONE;
            const bool wild = (p.magic == MAGIC_WILDCARD && q->kind == BLOCK_GEM) ||
                              (q->magic == MAGIC_WILDCARD && p.kind == BLOCK_GEM);
            // Reads the board as it would be after the swap without changing the snapshot: the two
            // cells answer with each other's colour, all others with their own.
            auto colourAfter = [&](int row, int col) {
                if (row == p.row && col == p.col) return colourOf(q);
                if (row == q->row && col == q->col) return colourOf(&p);
                return colourOf(at(snap, row, col));
            };
            auto lines = [&](int row, int col) {
                const int colour = colourAfter(row, col);
                // Must come before the counting. Places off the board also give -1, so a run of -1
                // would match there for ever and the loop below would not end.
                if (colour < 0) return false;
                for (const auto& [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    int n = 1;
                    for (int s : {1, -1}) {
                        // Walks both ways from the cell, which is already counted in n. With the
                        // same colour one and two columns to the left, n goes from 1 to 3 and the
                        // swap is good. A hole or the edge gives -1 and stops the walk.
                        for (int k = 1; colourAfter(row + s * dr * k, col + s * dc * k) == colour; ++k) ++n;
                    }
                    if (n >= 3) return true;
                }
                return false;
            };
            if (specials || wild || lines(p.row, p.col) || lines(q->row, q->col)) found.push_back(move);
        }
    }
    return found;
}

// Draws from the full 9 by 9 square and all four directions, so the swap may start in a hole or
// lead off the board. The braces fix the order of the draws as row, column, direction; as plain
// function arguments their order would be open.
SwapMove randomSwap(std::mt19937& rng) {
    std::uniform_int_distribution<int> cell(0, 8), dir(0, 3);
    return SwapMove{cell(rng), cell(rng), static_cast<SwapDirection>(dir(rng))};
}

// Chooses the swaps on the board core as the game goes.
std::vector<std::string> chooseSwaps(const std::vector<std::string>& levelArgs, uint32_t seed,
                                     uint32_t pick) {
    ScenarioOptions options;
    std::string error;
    EXPECT_TRUE(ScenarioOptions::parse(levelArgs, options, error)) << error;
    CoreStage stage;
    if (options.lineFile.empty()) {
        stage.start(options.level, seed);
    } else {
        std::string line;
        EXPECT_TRUE(ScenarioRunner::readLineFile(options.lineFile, line, error)) << error;
        stage.startWithLine(line, seed);
    }
    std::mt19937 rng(pick);
    std::vector<std::string> swaps;
    // With no swaps chosen, expectSameGame still compares the two reports of the bare start.
    if (!stage.waitForPlayer(true)) return swaps;
    for (int round = 0; round < kRounds && !stage.hasEnded(); ++round) {
        // Taken once per round, so only the first swap of the round is picked from the board it is
        // played on; the two random ones meet whatever that swap left.
        const std::vector<SwapMove> good = goodSwaps(stage.snapshot());
        std::vector<SwapMove> moves{good.empty() ? randomSwap(rng) : good[rng() % good.size()],
                                    randomSwap(rng), randomSwap(rng)};
        for (const SwapMove& move : moves) {
            // Noted before it is played, so a swap that does not settle is still part of the game
            // that both runs replay. Swaps asked for after the level ends in mid-round are kept
            // too.
            swaps.push_back(move.text());
            if (!stage.swap(move, true).settled) return swaps;
        }
    }
    return swaps;
}

// Both reports of one game, with the exit statuses.
void expectSameGame(std::vector<std::string> args, uint32_t seed) {
    // The choice of swaps has its own generator, seeded from the game's seed: 78 gives 78 * 31 + 7
    // = 2425. The same seed thus brings back the same swaps as well as the same board.
    const std::vector<std::string> swaps = chooseSwaps(args, seed, seed * 31u + 7u);
    args.push_back("--seed");
    args.push_back(std::to_string(seed));
    for (const std::string& s : swaps) {
        args.push_back("--swap");
        args.push_back(s);
    }
    std::string reports[2];
    int statuses[2];
    // Run 0 is the play field and run 1 the core; the added flag is the only difference in their
    // arguments.
    for (int core = 0; core < 2; ++core) {
        std::vector<std::string> run = args;
        if (core) run.push_back("--core");
        ScenarioOptions options;
        std::string error;
        // A failed ASSERT leaves only this function, so the calling test goes on and still removes
        // its line file.
        ASSERT_TRUE(ScenarioOptions::parse(run, options, error)) << error;
        statuses[core] = ScenarioRunner::run(options, reports[core], error);
    }
    EXPECT_EQ(statuses[0], statuses[1]);
    ASSERT_EQ(reports[0].size(), reports[1].size()) << "seed " << seed;
    // Compared as a bool so that a mismatch prints the seed and not two whole reports.
    EXPECT_TRUE(reports[0] == reports[1]) << "the board core reports another game (seed " << seed << ")";
}

class CoreDifferentialTest : public ::testing::TestWithParam<int> {
  protected:
    static void SetUpTestSuite() { toolstest::prepare(); }
};

TEST_P(CoreDifferentialTest, BuiltinLevelPlaysTheSameOnTheCore) {
    const int level = GetParam();
    // Spreads the seeds over the levels: level 1 plays with 8919, level 2 with 16838.
    expectSameGame({"--level", std::to_string(level)}, 1000u + static_cast<uint32_t>(level) * 7919u);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CoreDifferentialTest,
                         ::testing::Range(1, BuiltinLevels::kLevelCount + 1));

class MadeLineDifferentialTest : public ::testing::TestWithParam<int> {
  protected:
    static void SetUpTestSuite() { toolstest::prepare(); }
};

TEST_P(MadeLineDifferentialTest, MadeLevelLinePlaysTheSameOnTheCore) {
    const int n = GetParam();
    // Set right before the line is made, since the maker draws from this shared generator; each n
    // then gets the same line in every run.
    Utils::setRandomSeed(20261224u + static_cast<unsigned>(n));
    const std::string line = RandomLevelMaker::make(n);
    ASSERT_FALSE(line.empty());
    // The process id keeps test processes running side by side from overwriting each other's file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("glint-core-diff-" + std::to_string(::getpid()) + ".line");
    // The unnamed stream closes at the end of this statement, so the line is fully written before
    // anything reads it. The file must stay until both runs are over, as it is read again after
    // the swaps are chosen.
    std::ofstream(file) << line << "\n";
    expectSameGame({"--line-file", file.string()}, 77u + static_cast<uint32_t>(n));
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(MadeLines, MadeLineDifferentialTest, ::testing::Range(1, kMadeLines + 1));

}  // namespace
