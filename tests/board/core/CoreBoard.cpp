/*
 * Drives a board core by hand and records what it reports. Stepping goes through frame(), which
 * advances the core once and appends that step's events; step(), settle() and stepToTheSwapCheck()
 * only decide how often to call it. The look-ups read the core's present state, while eventsOf()
 * and logCount() search what has piled up since the start.
 */
#include "CoreBoard.h"

#include "board/BoardSetupReader.h"
#include "engine/Log.h"
#include "level/LevelData.h"

namespace coretest {

CoreBoard::CoreBoard(const LevelRecipe& recipe, uint32_t seed, bool waitForBanner) {
    // The sink keeps a bare pointer to this object, so the destructor has to take it out again.
    engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
    // Seeding comes before start() so that anything start() draws already follows the seed.
    core.random().seed(seed);
    core.start(BoardSetupReader::read(*LevelData::createFromLine(recipe.line())));
    events = core.events();
    if (waitForBanner) settle();
}

CoreBoard::~CoreBoard() {
    engine::setLogSink(nullptr);
}

void CoreBoard::frame() {
    const std::vector<BoardEvent>& step = core.advance();
    events.insert(events.end(), step.begin(), step.end());
}

void CoreBoard::step(float seconds) {
    // Rounds to the nearest frame: 0.15 s gives 9, even if the float quotient falls just under it.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) frame();
}

bool CoreBoard::settle(float limit) {
    for (float t = 0.0f; t < limit; t += kFrame) {
        if (core.ending() != BoardCore::Ending::None || core.isWaitingForPlayer(false)) return true;
        frame();
    }
    return false;
}

bool CoreBoard::swipe(int rowA, int colA, int rowB, int colB) {
    if (!core.swap(rowA, colA, rowB, colB)) return false;
    // frame() adds only what advance() returns, so the swap's own events are copied here, before
    // settling.
    events.insert(events.end(), core.events().begin(), core.events().end());
    EXPECT_TRUE(settle()) << dump();
    return true;
}

void CoreBoard::stepToTheSwapCheck() {
    const int moves = core.getMovesLeft();
    // The spent move marks the check. An undone swap costs none, so the loop then stops after 30
    // frames.
    for (int i = 0; i < 30 && core.getMovesLeft() == moves; ++i) frame();
}

int CoreBoard::colourAt(int row, int col) const {
    const int id = at(row, col);
    return id < 0 ? -1 : core.piece(id).getTypeID();
}

int CoreBoard::magicAt(int row, int col) const {
    const int id = at(row, col);
    return id < 0 ? -1 : core.piece(id).magicType;
}

int CoreBoard::liveCount() const {
    int n = 0;
    // order() can still list dead pieces, so they are skipped.
    for (int id : core.order()) n += core.piece(id).dead ? 0 : 1;
    return n;
}

std::vector<int> CoreBoard::liveSpecials() const {
    std::vector<int> found;
    for (int id : core.order()) {
        const CorePiece& p = core.piece(id);
        if (!p.dead && p.isGem() && p.magicType != MAGIC_NONE) found.push_back(id);
    }
    return found;
}

std::vector<BoardEvent> CoreBoard::eventsOf(BoardEventKind kind) const {
    std::vector<BoardEvent> found;
    for (const BoardEvent& e : events) {
        if (e.kind == kind) found.push_back(e);
    }
    return found;
}

int CoreBoard::logCount(const std::string& needle) const {
    int n = 0;
    for (const std::string& line : logs) n += line.find(needle) != std::string::npos ? 1 : 0;
    return n;
}

std::string CoreBoard::dump() const {
    std::string out;
    for (int row = 8; row >= 0; --row) {
        for (int col = 0; col < 9; ++col) {
            const int id = core.getBlockOfAnyState(row, col);
            if (id < 0) {
                out += core.isSlotAvailable(row, col) ? " _ " : " . ";
                continue;
            }
            const CorePiece& p = core.piece(id);
            // The letter is picked by distance from BLOCK_GEM, so the string must follow the order
            // of the base types.
            std::string token =
                p.isGem() ? std::to_string(p.getTypeID()) : std::string(1, "?TSBC"[p.baseType - BLOCK_GEM]);
            if (p.magicType != MAGIC_NONE) token += std::to_string(p.magicType % 100);
            if (p.dead) token += "*";
            // Pads or cuts to three characters, keeping columns aligned.
            token.resize(3, ' ');
            out += token;
        }
        out += "\n";
    }
    return out;
}

}  // namespace coretest
