/*
 * Runs engine code on the real shared director while fakes take over drawing and picture loading.
 * Before each test the fixture resets the director, sets the design and frame sizes to the same
 * 1080 x 1920, installs the fake graphics service and starts an empty scene. Tests hang nodes
 * under that scene and advance time by stepping the loop themselves. The director, the frame cache
 * and the graphics service are shared by the whole process, so they are put back after each test
 * as well.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Graphics.h"
#include "engine/Log.h"
#include "engine/PictureHeader.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include "../platform/LogCapture.h"

namespace enginetest {

// Records what the nodes draw.
class FakeRenderer : public engine::Renderer {
  public:
    struct Call {
        std::string kind;                      // "draw", "stencil", "content", "end"
        std::vector<engine::Vertex> vertices;  // corners in index order
        const engine::Texture* texture = nullptr;
        engine::BlendMode blend = engine::BlendMode::Normal;
    };

    void drawTriangles(const engine::Vertex* vertices, size_t vertexCount, const unsigned short* indices,
                       size_t indexCount, const engine::Texture* texture, engine::BlendMode blend) override {
        // The record holds a bare texture pointer and no reference, so compare it freely but don't
        // follow it once the texture may have been freed.
        Call call{"draw", {}, texture, blend};
        // Indices are expanded, so a quad of 4 vertices and 6 indices is recorded as 6 vertices.
        // Without indices the vertices are copied as they come and indexCount plays no part.
        if (indices) {
            for (size_t i = 0; i < indexCount; ++i) call.vertices.push_back(vertices[indices[i]]);
        } else {
            call.vertices.assign(vertices, vertices + vertexCount);
        }
        calls.push_back(std::move(call));
    }
    // The stencil steps go into the same list as the draws, so their order shows which draws
    // belong to the mask and which to the masked content.
    void beginStencil() override { calls.push_back(Call{"stencil", {}, nullptr, engine::BlendMode::Normal}); }
    void beginStencilContent() override {
        calls.push_back(Call{"content", {}, nullptr, engine::BlendMode::Normal});
    }
    void endStencil() override { calls.push_back(Call{"end", {}, nullptr, engine::BlendMode::Normal}); }

    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.kind);
        return out;
    }

    std::vector<Call> calls;
};

// Pictures of known sizes by name; text measures 10 units per character and the font size high.
class FakeGraphics : public engine::Graphics {
  public:
    explicit FakeGraphics(std::map<std::string, std::pair<int, int>> sizes) : sizes_(std::move(sizes)) {}

    engine::Ref<engine::Texture> loadTexture(const std::string& name) override {
        // Counts requests, including those that find no picture.
        ++loads;
        // Matches on the end of the name, so "some/folder/atlas.png" finds "atlas.png". The map is
        // walked in key order and the first match wins, which matters if one key is the ending of
        // another.
        for (const auto& [suffix, size] : sizes_) {
            if (name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                return engine::makeRef<engine::Texture>(size.first, size.second);
            }
        }
        engine::log("picture '%s' not found", name.c_str());
        return nullptr;
    }
    // A texture of the size the picture's header states.
    engine::Ref<engine::Texture> decodeTexture(const std::vector<unsigned char>& bytes,
                                               const std::string& name) override {
        ++decodes;
        if (const auto size = engine::PictureHeader::read(bytes.data(), bytes.size()))
            return engine::makeRef<engine::Texture>(size->width, size->height);
        engine::log("picture '%s' is not a picture", name.c_str());
        return nullptr;
    }
    engine::Ref<engine::Texture> renderText(const std::string& text,
                                            const engine::TextStyle& style) override {
        lastStyle = style;
        // The outline widens both sides: 3 characters at size 20 with an outline of 2 give 34 x
        // 24. The length is counted in bytes, so a multi-byte UTF-8 character measures more than
        // 10.
        const int outline = static_cast<int>(style.outlineWidth) * 2;
        return engine::makeRef<engine::Texture>(static_cast<int>(text.size()) * 10 + outline,
                                                static_cast<int>(style.size) + outline);
    }

    int loads = 0;
    int decodes = 0;
    engine::TextStyle lastStyle;

  private:
    std::map<std::string, std::pair<int, int>> sizes_;
};

// The log collector the platform tests use, under this folder's namespace.
using ::LogCapture;

// A clean frame loop with a running scene and a fake drawing service.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& director = engine::Director::shared();
        director.reset();
        director.setDesignResolution({1080, 1920}, engine::ResolutionPolicy::FixedWidth);
        director.setFrameSize({1080, 1920});
        auto service = std::make_unique<FakeGraphics>(std::map<std::string, std::pair<int, int>>{
            {"atlas.png", {256, 128}}, {"spark.png", {32, 32}}, {"picture.png", {64, 48}}});
        // Must be taken before the move below, which leaves service empty. The fixture only
        // observes the object and doesn't own it.
        graphics = service.get();
        engine::Graphics::install(std::move(service));
        engine::SpriteFrameCache::shared().clear();
        scene = engine::Scene::create();
        director.runWithScene(scene);
    }
    void TearDown() override {
        // The fixture's own reference to the scene lasts beyond this method, until the fixture
        // object is destroyed.
        engine::Director::shared().reset();
        engine::SpriteFrameCache::shared().clear();
        engine::Graphics::install(nullptr);
    }
    // Steps the loop `frames` times by `dt`.
    static void run(int frames, float dt) {
        for (int i = 0; i < frames; ++i) engine::Director::shared().step(dt);
    }
    static std::string fixture(const std::string& name) {
        return std::string(GLINT_TEST_DIR) + "/fixtures/" + name;
    }

    engine::Ref<engine::Scene> scene;
    FakeGraphics* graphics = nullptr;
};

}  // namespace enginetest
