/*
 * Runs a real play field under test control, from building the scene to reading back the board.
 * Each test gets a fresh director, scene and panel, with hooks that record log lines, sounds and
 * map calls in the fixture's own vectors. A test starts a level, sends touches through the event
 * dispatcher and advances time in fixed frames, since nothing moves unless the director is
 * stepped. The look-up helpers then read the panel's current state.
 */
#include "BoardFixture.h"

namespace boardtest {

void BoardTest::SetUpTestSuite() {
    folder = TemporaryProfile::open("glint_board_");
    engine::FileUtils::shared().setResourceRoot(GLINT_RESOURCES_DIR);
    engine::FileUtils::shared().setSearchPaths({"ipadhd"});
}

void BoardTest::TearDownTestSuite() {
    std::filesystem::remove_all(folder);
}

void BoardTest::SetUp() {
    engine::Director::shared().reset();
    engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
    SoundUtils::resetState();
    UserData::sharedUserData()->setSoundEnable(true);
    SoundUtils::setEffectListener([this](const std::string& file) { played.push_back(file); });
    Utils::setRandomSeed(20261223);

    // Comes before the scene is built, so the frames are already cached when the panel is created.
    // Being virtual, it lets a derived fixture register other pictures.
    registerFrames();

    host = std::make_shared<RecordingHost>();
    HostBridge::install(host);
    AdManagerAndroid::setRewardVideoCompleted(false);
    SceneSwitch::setHandlers({[this](int level, bool justCompleted) {
                                  mapCalls.push_back({level, justCompleted});
                              },
                              [](int) {}});

    scene = PopStagePanel::scene();
    panel = engine::Ref<PopStagePanel>(scene->childByTag<PopStagePanel>(PopStagePanel::kTagScenePanel));
    engine::Director::shared().runWithScene(scene);
    // A frame of zero length runs the new scene once without advancing game time.
    engine::Director::shared().step(0.0f);
}

void BoardTest::registerFrames() {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    for (const std::string& name : FrameNames::allRequired()) {
        engine::Ref<engine::Texture> texture(new engine::Texture(100, 100));
        cache.addFrame(name, engine::SpriteFrame::createWhole(texture));
    }
}

// The hooks capture this fixture, so they must be detached before it is destroyed. The log sink
// goes last, so lines logged during the teardown still land in a living vector.
void BoardTest::TearDown() {
    SceneSwitch::setHandlers({});
    HostBridge::install(nullptr);
    SoundUtils::setEffectListener(nullptr);
    panel = nullptr;
    scene = nullptr;
    engine::Director::shared().reset();
    engine::SpriteFrameCache::shared().clear();
    engine::setLogSink(nullptr);
}

void BoardTest::start(const LevelRecipe& recipe, bool waitForBanner) {
    panel->startGameWithLine(recipe.line());
    if (waitForBanner) step(3.5f);
}

void BoardTest::step(float seconds) {
    engine::Director& director = engine::Director::shared();
    // Adding 0.5 rounds to the nearest frame, so float error cannot lose one: 3.5 s gives 210
    // frames and 0.2 s gives 12.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) director.step(kFrame);
}

// Steps before it checks, so a call with a positive limit runs at least one frame. True can also
// mean that the level ended; a test that needs the player's turn must check isUserOpEnabled() as
// well.
bool BoardTest::settle(float limit) {
    for (float t = 0.0f; t < limit; t += kFrame) {
        engine::Director::shared().step(kFrame);
        if (panel->isUserOpEnabled() && !panel->isDropScheduleOn()) return true;
        if (panel->childByTag(PopStagePanel::kTagCompleteDialog) ||
            panel->childByTag(PopStagePanel::kTagFailedDialog) ||
            panel->childByTag(PopStagePanel::kTagOutOfMoveBanner)) {
            return true;
        }
    }
    return false;
}

// Cell positions are relative to the block panel, while the touches are sent in world coordinates.
engine::Vec2 BoardTest::cellPoint(int row, int col) const {
    return panel->getBlockPanel()->convertToWorldSpace(FindUtils::getBlockPosition(row, col));
}

void BoardTest::swipe(int rowA, int colA, int rowB, int colB) {
    swipeOnly(rowA, colA, rowB, colB);
    step(0.2f);
}

void BoardTest::swipeOnly(int rowA, int colA, int rowB, int colB) {
    engine::EventDispatcher& events = engine::Director::shared().eventDispatcher();
    // The three events share one touch id, which makes them a single gesture.
    events.touchBegan(7, cellPoint(rowA, colA));
    events.touchMoved(7, cellPoint(rowB, colB));
    events.touchEnded(7, cellPoint(rowB, colB));
}

int BoardTest::liveCount() const {
    int n = 0;
    // The panel's list can still hold pieces already marked dead, so those are left out.
    for (ColorBlock* b : panel->getAllBlocks()) n += b->isDead() ? 0 : 1;
    return n;
}

int BoardTest::colourAt(int row, int col) const {
    ColorBlock* block = at(row, col);
    return block ? block->getTypeID() : -1;
}

int BoardTest::magicAt(int row, int col) const {
    ColorBlock* block = at(row, col);
    return block ? block->getMagicType() : -1;
}

// Counts matching lines, not occurrences: a line holding the text twice adds one.
int BoardTest::logCount(const std::string& needle) const {
    int n = 0;
    for (const auto& line : logs) n += line.find(needle) != std::string::npos ? 1 : 0;
    return n;
}

std::string BoardTest::dump() const {
    std::string out;
    // Row 0 is the bottom of the board, so it is printed last.
    for (int row = 8; row >= 0; --row) {
        for (int col = 0; col < 9; ++col) {
            ColorBlock* b = panel->getBlockOfAnyState(row, col);
            if (!b) {
                out += panel->isSlotAvailable(row, col) ? " _ " : " . ";
                continue;
            }
            // Gems print their colour number; other kinds index the letters by type, so 1002
            // prints T and 1005 prints C.
            std::string token = b->isGem() ? std::to_string(b->getTypeID())
                                           : std::string(1, "?TSBC"[b->getBlockType() - 1001]);
            if (b->getMagicType() != MAGIC_NONE) token += std::to_string(b->getMagicType() % 100);
            if (b->isDead()) token += "*";
            // Pads or cuts each token to three characters to keep the columns aligned.
            token.resize(3, ' ');
            out += token;
        }
        out += "\n";
    }
    return out;
}

}  // namespace boardtest
