#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/FrameNames.h"
#include "Common/Utils.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "pieces/ColorBlock.h"
#include "pieces/GroundBlock.h"
#include "pieces/PieceOwner.h"

// A play field stand-in that writes down every report the pieces send.
class RecordingOwner : public PieceOwner {
  public:
    struct BlockReport {
        ColorBlock* block;
        coverCrushInfo info;
        bool deadAtReport;
    };
    struct GroundReport {
        GroundBlock* tile;
        int level;
    };

    void onCrushBlockCallBack(ColorBlock* block, coverCrushInfo info) override {
        blockReports.push_back({block, info, block->isDead()});
    }
    void onCrushGroundCallBack(GroundBlock* ground, int level) override {
        groundReports.push_back({ground, level});
    }

    std::vector<BlockReport> blockReports;
    std::vector<GroundReport> groundReports;
};

// A running scene with one container for the pieces, a frame cache holding every frame the game
// asks for (100 x 100, the wild card 130 x 130, so scaling shows), captured log lines and a
// hand-stepped clock.
class PieceFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kFrameSide = 100.0f;
    static constexpr float kWildCardSide = 130.0f;

    void SetUp() override {
        engine::Director::shared().reset();
        engine::setLogSink([this](const std::string& line) { logs.push_back(line); });
        Utils::setRandomSeed(1234);
        registerFrames();
        scene = engine::Scene::create();
        engine::Director::shared().runWithScene(scene);
        container = engine::Node::create();
        scene->addChild(container);
    }

    void TearDown() override {
        // The pieces ask only for frames of the shipped list (which the asset check holds the atlases to).
        EXPECT_FALSE(logged("sprite frame")) << "a piece asked for a frame the game does not ship";
        engine::Director::shared().reset();
        engine::SpriteFrameCache::shared().clear();
        engine::setLogSink({});
    }

    // Steps the game clock by whole frames of 1/60 s.
    void run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine::Director::shared().step(kFrame);
    }

    // Puts a piece on the board container.
    engine::Ref<ColorBlock> place(const engine::Ref<ColorBlock>& block) {
        container->addChild(block);
        return block;
    }

    // The frame the cache holds under a name (a name the game never asks for fails the test).
    static engine::SpriteFrame* frame(const std::string& name) {
        engine::SpriteFrame* found = engine::SpriteFrameCache::shared().frame(name).get();
        if (!found) ADD_FAILURE() << "no frame " << name;
        return found;
    }
    // The frame a child sprite of a node shows (nullptr when there is no such sprite).
    static engine::SpriteFrame* frameOfChild(const engine::Node* node, int tag) {
        auto* sprite = node->childByTag<engine::Sprite>(tag);
        return sprite ? sprite->spriteFrame() : nullptr;
    }

    bool logged(const std::string& text) const {
        for (const std::string& line : logs) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> logs;
    engine::Ref<engine::Scene> scene;
    engine::Ref<engine::Node> container;
    RecordingOwner owner;

  private:
    static void registerFrames() {
        auto& cache = engine::SpriteFrameCache::shared();
        cache.clear();
        engine::Ref<engine::Texture> texture(new engine::Texture(512, 512));
        auto add = [&](const std::string& name, float side) {
            cache.addFrame(name, engine::SpriteFrame::create(texture, engine::Rect{0, 0, side, side},
                                                             engine::Vec2{}, engine::Size{side, side}));
        };
        for (const std::string& name : FrameNames::allRequired()) add(name, kFrameSide);
        add(FrameNames::code(MAGIC_WILDCARD), kWildCardSide);
    }
};
