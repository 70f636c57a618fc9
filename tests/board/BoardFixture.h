#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Common/FindUtils.h"
#include "Common/FrameNames.h"
#include "Common/SoundUtils.h"
#include "Common/Utils.h"
#include "board/PopStagePanel.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Settings.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "pieces/ColorBlock.h"
#include "pieces/GroundBlock.h"
#include "shell/AdManagerAndroid.h"
#include "shell/HostBridge.h"
#include "shell/UserData.h"
#include "ui/CollectionPanel.h"
#include "ui/RatingPanel.h"
#include "ui/SceneSwitch.h"

#include "../common/TemporaryProfile.h"
#include "../host/RecordingHost.h"
#include "LevelRecipe.h"

namespace boardtest {

// The play field in a running scene, every sprite frame registered, the profile over a store in a
// temporary folder, a recording host, seeded draws and a hand-stepped clock.
class BoardTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;
    // Registers every sprite frame the game asks for, as blank 100 x 100 pictures.
    virtual void registerFrames();

    // Starts a level from a recipe and lets the goal banner go (3.5 s).
    void start(const LevelRecipe& recipe, bool waitForBanner = true);
    // Runs the frame loop for `seconds` of game time.
    void step(float seconds);
    // Steps until the board is handed to the player or the level ends; false after `limit` seconds.
    bool settle(float limit = 30.0f);
    // Swipes from one cell to a neighbour with a real touch, then lets the swap play out.
    void swipe(int rowA, int colA, int rowB, int colB);
    // The same touch, without stepping the clock.
    void swipeOnly(int rowA, int colA, int rowB, int colB);
    // Live pieces on the board.
    int liveCount() const;
    // Screen point of a cell's centre.
    engine::Vec2 cellPoint(int row, int col) const;

    ColorBlock* at(int row, int col) const { return panel->getBlock(row, col); }
    int colourAt(int row, int col) const;
    int magicAt(int row, int col) const;
    int score() const { return panel->getRatingPanel()->getScore(); }
    int logCount(const std::string& needle) const;
    // The board as rows of tokens (colour digits, '.' empty), top row first; for failure messages.
    std::string dump() const;

    static inline std::filesystem::path folder;
    engine::Ref<engine::Scene> scene;
    engine::Ref<PopStagePanel> panel;
    std::shared_ptr<RecordingHost> host;
    std::vector<std::string> logs;
    std::vector<std::string> played;
    std::vector<std::pair<int, bool>> mapCalls;
};

}  // namespace boardtest
