/*
 * Condenses the results of many bot games into the figures of one level and writes them as JSON.
 * The summing-up makes one pass over the games, keeps those of the asked level, and afterwards
 * turns the totals into rates, means and a win-rate interval. It leaves the move budget and the
 * level line at their defaults, so a caller whose games used others sets them before writing.
 */
#include "tools/LevelStats.h"

#include <algorithm>
#include <cmath>

#include "level/LevelData.h"
#include "tools/JsonWriter.h"

namespace {
constexpr double kZ95 = 1.959963984540054;
constexpr double kBestShare = 0.05;
}  // namespace

void LevelStats::wilson(int wins, int games, double& low, double& high) {
    // Without games the interval is the whole range 0..1, which also keeps the divisions below
    // from dividing by zero.
    if (games <= 0) {
        low = 0.0;
        high = 1.0;
        return;
    }
    const double n = games;
    const double p = wins / n;
    const double z2 = kZ95 * kZ95;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    // 8 wins in 10 games give a centre of 0.717 and a half width of 0.227, so about 0.49 to 0.94.
    // The limits catch rounding when no game or every game is won.
    low = std::max(0.0, centre - half);
    high = std::min(1.0, centre + half);
}

LevelStats LevelStats::of(int level, const std::vector<GameResult>& games) {
    LevelStats s;
    s.level = level;
    std::vector<int> winMoves;
    double score = 0.0, rearrangements = 0.0, millis = 0.0, seconds = 0.0;
    for (const GameResult& g : games) {
        if (g.level != level) continue;
        ++s.games;
        if (!g.settled) ++s.unsettled;
        if (g.won) {
            ++s.wins;
            winMoves.push_back(std::max(g.movesLeftAtWin, 0));
            const size_t spent = static_cast<size_t>(std::max(g.swaps, 0));
            // Grows the list just far enough to hold this entry; the gaps are filled with zeros.
            if (s.winsByMovesSpent.size() <= spent) s.winsByMovesSpent.resize(spent + 1, 0);
            ++s.winsByMovesSpent[spent];
        }
        ++s.stars[std::clamp(g.won ? g.stars : 0, 0, 3)];
        score += g.score;
        rearrangements += g.rearrangements;
        millis += g.millis;
        seconds += g.gameSeconds;
    }
    // With no game the rates keep their defaults, so both interval ends are 0 here, not 0..1.
    if (s.games == 0) return s;
    s.winRate = static_cast<double>(s.wins) / s.games;
    wilson(s.wins, s.games, s.winLow, s.winHigh);
    s.meanScore = score / s.games;
    s.rearrangementsPerGame = rearrangements / s.games;
    s.msPerGame = millis / s.games;
    s.gameSecondsPerGame = seconds / s.games;
    if (!winMoves.empty()) {
        std::sort(winMoves.begin(), winMoves.end(), std::greater<int>());
        // The share is rounded up: 30 wins give 1.5, so 2, and the second largest value is the
        // answer.
        const size_t best = std::max<size_t>(1, static_cast<size_t>(std::ceil(winMoves.size() * kBestShare)));
        s.bestMovesLeft = winMoves[best - 1];
    }
    return s;
}

void LevelStats::write(JsonWriter& out) const {
    // A line of its own takes precedence over the built-in level of that number.
    const std::unique_ptr<LevelData> data =
        line.empty() ? LevelData::createLevelData(level, true) : LevelData::createFromLine(line);
    out.beginObject();
    out.key("level").value(level);
    out.key("type").value(static_cast<int>(data->getLevelType()));
    out.key("moves").value(moves > 0 ? moves : data->getMoves());
    out.key("goals").values(data->getCollectionInfo());
    out.key("games").value(games);
    out.key("wins").value(wins);
    out.key("winRate").value(winRate, 4);
    out.key("winLow").value(winLow, 4);
    out.key("winHigh").value(winHigh, 4);
    out.key("stars").values({stars[0], stars[1], stars[2], stars[3]});
    out.key("meanScore").value(meanScore, 1);
    out.key("bestMovesLeft").value(bestMovesLeft);
    out.key("rearrangementsPerGame").value(rearrangementsPerGame, 3);
    out.key("msPerGame").value(msPerGame, 2);
    out.key("gameSecondsPerGame").value(gameSecondsPerGame, 1);
    out.key("unsettled").value(unsettled);
    out.key("winsByMovesSpent").values(winsByMovesSpent);
    out.endObject();
}
