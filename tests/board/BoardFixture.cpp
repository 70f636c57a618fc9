#include "BoardFixture.h"

#include <cctype>

namespace boardtest {

namespace {
// The cell string of one token, or empty for a hole.
std::string cellConfig(const std::string& token) {
    size_t i = 0;
    int ice = 0;
    bool bubble = false;
    while (i < token.size() && (token[i] == '+' || token[i] == 'o')) {
        if (token[i] == '+') ++ice;
        if (token[i] == 'o') bubble = true;
        ++i;
    }
    std::string ground = "0";
    if (ice > 0) ground = "4002_" + std::to_string(ice);
    if (bubble) ground = "4003_1";
    if (i >= token.size() || token[i] == '.') return "";
    std::string piece;
    const char kind = token[i++];
    if (std::isdigit(static_cast<unsigned char>(kind))) {
        int magic = 3001;
        if (i < token.size() && std::string("rcx").find(token[i]) != std::string::npos) {
            magic = token[i] == 'r' ? 3003 : token[i] == 'c' ? 3002 : 3004;
            ++i;
        }
        piece = "1001_" + std::string(1, kind) + "_" + std::to_string(magic);
    } else {
        switch (kind) {
            case 'W':
                piece = "1001_0_3005";
                break;
            case '?':
                piece = "1001_0_3001";
                break;
            case 'S':
                piece = "1003";
                break;
            case 'T':
                piece = "1002";
                break;
            case 'B':
                piece = "1004";
                break;
            case 'C':
                piece = "1005";
                break;
            default:
                piece = "1000";
                break;
        }
    }
    std::string covers;
    while (i + 1 < token.size()) {
        const char c = token[i];
        const int type = c == 'i' ? 2003 : c == 'w' ? 2004 : c == 'k' ? 2005 : 0;
        const int level = token[i + 1] - '0';
        i += 2;
        if (type == 0) continue;
        covers += (covers.empty() ? "" : "&") + std::to_string(type) + "_" + std::to_string(level);
    }
    std::string config = ground + "," + piece;
    if (!covers.empty()) config += "," + covers;
    return config;
}
}  // namespace

std::string LevelRecipe::line() const {
    std::ostringstream out;
    out << "LEVEL:1<>MOVE:" << moves << "<>GEM:" << colours << "<>STONE:" << (stones ? 1 : 0)
        << "<>TYPE:" << type;
    if (!collect.empty()) out << "<>COLLECT:" << collect;
    out << "<>POSITIONS:";
    const int count = static_cast<int>(rows.size());
    std::vector<int> topOfColumn(9, -1);
    for (int k = 0; k < count; ++k) {
        const int row = count - 1 - k;
        std::istringstream cells(rows[k]);
        std::string token;
        for (int col = 0; col < 9 && cells >> token; ++col) {
            const std::string config = cellConfig(token);
            if (config.empty()) continue;
            out << row * 9 + col << "=" << config << ";";
            topOfColumn[col] = std::max(topOfColumn[col], row);
        }
    }
    if (refill) {
        out << "<>FILLFROM:";
        bool first = true;
        for (int col = 0; col < 9; ++col) {
            if (topOfColumn[col] < 0) continue;
            out << (first ? "" : ",") << topOfColumn[col] * 9 + col;
            first = false;
        }
    }
    if (!drops.empty()) {
        out << "<>DROPTO:";
        for (size_t k = 0; k < drops.size(); ++k) out << (k ? "," : "") << drops[k];
    }
    return out.str();
}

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
    engine::Director::shared().step(0.0f);
}

void BoardTest::registerFrames() {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    for (const std::string& name : FrameNames::allRequired()) {
        engine::Ref<engine::Texture> texture(new engine::Texture(100, 100));
        cache.addFrame(name, engine::SpriteFrame::createWhole(texture));
    }
}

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
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) director.step(kFrame);
}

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

engine::Vec2 BoardTest::cellPoint(int row, int col) const {
    return panel->getBlockPanel()->convertToWorldSpace(FindUtils::getBlockPosition(row, col));
}

void BoardTest::swipe(int rowA, int colA, int rowB, int colB) {
    swipeOnly(rowA, colA, rowB, colB);
    step(0.2f);
}

void BoardTest::swipeOnly(int rowA, int colA, int rowB, int colB) {
    engine::EventDispatcher& events = engine::Director::shared().eventDispatcher();
    events.touchBegan(7, cellPoint(rowA, colA));
    events.touchMoved(7, cellPoint(rowB, colB));
    events.touchEnded(7, cellPoint(rowB, colB));
}

int BoardTest::liveCount() const {
    int n = 0;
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

int BoardTest::logCount(const std::string& needle) const {
    int n = 0;
    for (const auto& line : logs) n += line.find(needle) != std::string::npos ? 1 : 0;
    return n;
}

std::string BoardTest::dump() const {
    std::string out;
    for (int row = 8; row >= 0; --row) {
        for (int col = 0; col < 9; ++col) {
            ColorBlock* b = panel->getBlockOfAnyState(row, col);
            if (!b) {
                out += panel->isSlotAvailable(row, col) ? " _ " : " . ";
                continue;
            }
            std::string token = b->isGem() ? std::to_string(b->getTypeID())
                                           : std::string(1, "?TSBC"[b->getBlockType() - 1001]);
            if (b->getMagicType() != MAGIC_NONE) token += std::to_string(b->getMagicType() % 100);
            if (b->isDead()) token += "*";
            token.resize(3, ' ');
            out += token;
        }
        out += "\n";
    }
    return out;
}

}  // namespace boardtest
