/*
 * Runs a real level without a window and records what it logs and plays, so that host tests can
 * check effects as well as return values. Set-up starts a fixed level with a fixed seed and waits
 * for the player's turn; tests then step frames and count matching lines. Each test gets a new
 * stage and empty records.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/SoundUtils.h"
#include "board/PopStagePanel.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "tools/HeadlessStage.h"

// A real play field run headless on the virtual clock, with every log line and every sound effect
// recorded. The host is left to the test (the stage starts with none).
class HostStageTest : public ::testing::Test {
  protected:
    static constexpr int kLevel = 1;
    static constexpr uint32_t kSeed = 20261223;

    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(HeadlessStage::prepareProcess(error)) << error;
    }

    void SetUp() override {
        // Both listeners are set before the stage exists, so its start is recorded too. They
        // capture this fixture and must be cleared before it goes.
        HeadlessStage::setLogListener([this](const std::string& line) { logs.push_back(line); });
        SoundUtils::setEffectListener([this](const std::string& file) { played.push_back(file); });
        stage = std::make_unique<HeadlessStage>(ToolHost::None);
        stage->start(kLevel, kSeed);
        ASSERT_TRUE(stage->waitForPlayer(true));
    }

    void TearDown() override {
        // The stage goes first, while the listeners can still record its last lines.
        stage.reset();
        SoundUtils::setEffectListener(nullptr);
        HeadlessStage::setLogListener(nullptr);
    }

    PopStagePanel& panel() const { return stage->panel(); }
    engine::Scene* scene() const { return engine::Director::shared().runningScene(); }
    bool hasFailedDialog() const { return panel().childByTag(PopStagePanel::kTagFailedDialog) != nullptr; }
    void stepSeconds(double seconds) {
        // Runs whole frames, so a part of a frame is rounded up.
        for (double t = 0; t < seconds; t += HeadlessStage::kFrame) stage->stepFrame();
    }
    int count(const std::vector<std::string>& lines, const std::string& needle) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }
    int logCount(const std::string& needle) const { return count(logs, needle); }
    int playedCount(const std::string& file) const { return count(played, file); }

    std::unique_ptr<HeadlessStage> stage;
    std::vector<std::string> logs;
    std::vector<std::string> played;
};
