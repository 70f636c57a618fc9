#include "tools/HeadlessStage.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "Common/FindUtils.h"
#include "Common/ParticleUtils.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "board/PopStagePanel.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "pieces/ColorBlock.h"
#include "shell/AdManagerAndroid.h"
#include "shell/HostBridge.h"
#include "shell/UserData.h"
#include "tools/BoardSnapshot.h"
#include "tools/MeasuringGraphics.h"
#include "ui/LevelGoalBanner.h"
#include "ui/SceneSwitch.h"

namespace {
// The finger the tools touch with.
constexpr int kFinger = 1;
// A swipe travels one cell.
constexpr float kSwipeLength = 115.0f;
// A shuffle moves many pieces at once; a swap or a swap back moves two.
constexpr int kRearrangedPieces = 3;
// The player profile's interstitial frequency key, and a frequency no run reaches.
constexpr const char* kInterstitialFrequencyKey = "tilebloom_key_admob_interstitial_frequency";
constexpr int kNeverDue = 2147483647;

std::function<void(const std::string&)>& logListener() {
    static std::function<void(const std::string&)> listener;
    return listener;
}

// The process's private settings folder, removed when the process ends.
struct DataFolder {
    std::filesystem::path path;
    pid_t owner = 0;  // a worker forked from a prepared process makes its own folder
    ~DataFolder() {
        if (path.empty() || owner != ::getpid()) return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

DataFolder& dataFolder() {
    static DataFolder folder;
    return folder;
}

engine::Vec2 cellCentre(const PopStagePanel& panel, int row, int col) {
    return panel.getBlockPanel()->convertToWorldSpace(FindUtils::getBlockPosition(row, col));
}
}  // namespace

bool HeadlessStage::prepareProcess(std::string& error) {
    DataFolder& folder = dataFolder();
    if (!folder.path.empty() && folder.owner == ::getpid()) return true;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/glint-tools-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        error = "cannot create a private data folder from " + pattern;
        return false;
    }
    folder.path = pattern;
    folder.owner = ::getpid();
    ::setenv("GLINT_DATA_DIR", pattern.c_str(), 1);
    engine::Settings::shared().reload();

    engine::setLogSink([](const std::string& line) {
        if (logListener()) logListener()(line);
    });
    engine::FileUtils& files = engine::FileUtils::shared();
    files.setSearchPaths({"ipadhd"});
    if (!files.exists("texture/pieces.plist") && !files.exists("texture/ui.plist")) {
        error = "the game's resources were not found under " + files.resourceRoot() +
                " (set GLINT_RESOURCES to the Resources folder)";
        return false;
    }
    // Headless tools draw nothing, but pictures keep their sizes, as at the game's start-up.
    engine::Graphics::install(std::make_unique<MeasuringGraphics>());
    FindUtils::initGameRes();
    ParticleUtils::initParticle();
    // The tools show no ads, so the interstitial must never come due: preparing one draws the ad's
    // kind from the run's generator, which would make a game depend on the level starts before it.
    engine::Settings::shared().setInt(kInterstitialFrequencyKey, kNeverDue);
    UserData::sharedUserData()->init();
    return true;
}

void HeadlessStage::finishProcess() {
    DataFolder& folder = dataFolder();
    if (folder.path.empty() || folder.owner != ::getpid()) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder.path, ignored);
    folder.path.clear();
}

void HeadlessStage::setLogListener(std::function<void(const std::string&)> listener) {
    logListener() = std::move(listener);
}

HeadlessStage::HeadlessStage(ToolHost host) : host_(host) {}

HeadlessStage::~HeadlessStage() {
    panel_ = nullptr;
    scene_ = nullptr;
    engine::Director::shared().reset();
    HostBridge::install(nullptr);
    SceneSwitch::setHandlers({});
}

void HeadlessStage::begin(uint32_t seed) {
    engine::Director& director = engine::Director::shared();
    panel_ = nullptr;
    scene_ = nullptr;
    director.reset();
    director.setDrawsFrames(false);  // the tools draw nothing: particles and ribbons are skipped
    SoundUtils::resetState();
    Utils::setRandomSeed(seed);
    engine::Random::shared().seed(seed);
    HostBridge::install(makeToolHost(host_));
    AdManagerAndroid::setRewardVideoCompleted(false);
    // The result dialogs' buttons lead to other scenes; the tools never press them.
    SceneSwitch::setHandlers({[](int, bool) {}, [](int) {}});

    scene_ = PopStagePanel::scene();
    panel_ = engine::Ref<PopStagePanel>(scene_->childByTag<PopStagePanel>(PopStagePanel::kTagScenePanel));
    director.runWithScene(scene_);
    director.step(0.0f);
    startTime_ = director.getTotalTime();
    frames_ = 0;
    rearrangements_ = 0;
    movesLeftAtGoal_ = -1;
    restingPieces_.clear();
    restingCells_.clear();
}

void HeadlessStage::start(int level, uint32_t seed) {
    begin(seed);
    panel_->startGame(level);
    watchBoard();
}

void HeadlessStage::startWithLine(const std::string& line, uint32_t seed) {
    begin(seed);
    panel_->startGameWithLine(line);
    watchBoard();
}

void HeadlessStage::stepFrame() {
    engine::Director::shared().step(kFrame);
    ++frames_;
    if (movesLeftAtGoal_ < 0 && panel_->isGoalReached()) movesLeftAtGoal_ = panel_->getMovesLeft();
    watchBoard();
}

// A rearrangement is what a player sees as several pieces at rest changing cells at once while
// nothing falls; a swap (and its swap back) moves only two.
void HeadlessStage::watchBoard() {
    int moved = 0;
    for (size_t i = 0; i < restingPieces_.size(); ++i) {
        ColorBlock* block = restingPieces_[i].get();
        if (!block || block->isDead() || block->isDropping()) continue;
        if (block->getHash() != restingCells_[i]) ++moved;
    }
    if (moved >= kRearrangedPieces) ++rearrangements_;
    restingPieces_.clear();
    restingCells_.clear();
    for (ColorBlock* block : panel_->getAllBlocks()) {
        if (block->isDead() || block->isDropping()) continue;
        restingPieces_.emplace_back(block);
        restingCells_.push_back(block->getHash());
    }
}

bool HeadlessStage::runUntil(const std::function<bool()>& done, double limit) {
    const double end = engine::Director::shared().getTotalTime() + limit;
    while (!done()) {
        if (engine::Director::shared().getTotalTime() >= end) return false;
        stepFrame();
    }
    return true;
}

bool HeadlessStage::hasGoalBanner() const {
    for (const engine::Ref<engine::Node>& child : panel_->children()) {
        if (dynamic_cast<LevelGoalBanner*>(child.get())) return true;
    }
    return false;
}

bool HeadlessStage::isWaitingForPlayer(bool icons) const {
    if (!panel_->isUserOpEnabled() || panel_->isDropScheduleOn()) return false;
    if (icons && panel_->hasFlypingGem()) return false;
    return !hasGoalBanner();
}

bool HeadlessStage::hasEnded() const {
    return panel_->childByTag(PopStagePanel::kTagCompleteDialog) ||
           panel_->childByTag(PopStagePanel::kTagFailedDialog) ||
           panel_->childByTag(PopStagePanel::kTagOutOfMoveBanner);
}

PlayState HeadlessStage::state() const {
    return BoardSnapshot::stateOf(*panel_);
}

bool HeadlessStage::waitForPlayer(bool icons, double limit) {
    return runUntil([this, icons] { return hasEnded() || isWaitingForPlayer(icons); }, limit);
}

bool HeadlessStage::waitForEnd(double limit) {
    return runUntil([this] { return hasEnded(); }, limit);
}

HeadlessStage::SwapResult HeadlessStage::swap(const SwapMove& move, bool icons, double limit) {
    SwapResult result;
    if (hasEnded()) return result;
    // A touch only finds a piece that is standing in the cell (a dead one is passed over).
    ColorBlock* block = panel_->getBlock(move.row, move.col);
    result.touched = block != nullptr && panel_->isUserOpEnabled();
    const int movesBefore = panel_->getMovesLeft();

    engine::EventDispatcher& events = engine::Director::shared().eventDispatcher();
    const engine::Vec2 from = cellCentre(*panel_, move.row, move.col);
    engine::Vec2 to = from;
    switch (move.direction) {
        case SwapDirection::Left:
            to.x -= kSwipeLength;
            break;
        case SwapDirection::Right:
            to.x += kSwipeLength;
            break;
        case SwapDirection::Up:
            to.y += kSwipeLength;
            break;
        case SwapDirection::Down:
            to.y -= kSwipeLength;
            break;
    }
    events.touchBegan(kFinger, from);
    events.touchMoved(kFinger, to);
    events.touchEnded(kFinger, to);

    bool spent = panel_->getMovesLeft() < movesBefore;
    result.settled = runUntil(
        [&] {
            spent = spent || panel_->getMovesLeft() < movesBefore;
            return hasEnded() || isWaitingForPlayer(icons);
        },
        limit);
    result.accepted = spent || panel_->getMovesLeft() < movesBefore;
    return result;
}

double HeadlessStage::gameTime() const {
    return engine::Director::shared().getTotalTime() - startTime_;
}
