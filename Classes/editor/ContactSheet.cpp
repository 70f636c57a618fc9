/*
 * Lays a list of level lines out as a grid of small start boards under one title and returns the
 * result as a scene. The grid is sized once from the number of lines and the display size; then
 * each line is parsed into an EditedLevel, drawn by an EditorBoardView scaled to its slot, and
 * captioned. Heights are measured from the bottom, so each further row is placed by subtracting
 * from the top.
 */
#include "editor/ContactSheet.h"

#include <algorithm>
#include <cmath>

#include "Common/FindUtils.h"
#include "Common/Utils.h"
#include "editor/EditedLevel.h"
#include "editor/EditorBoardView.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "level/LevelMap.h"
#include "shell/SceneManager.h"

namespace {

// Divides the wanted side to give the scale: a side of 207 units gives 207 / 1035 = 0.2.
constexpr float kBoardSide = 1035.0f;
constexpr float kTitleHeight = 70.0f;
constexpr float kCaptionHeight = 34.0f;
constexpr float kGap = 10.0f;
constexpr float kCaptionSize = 19.0f;
constexpr engine::Color4B kBackdrop{34, 22, 64, 255};

}  // namespace

engine::Ref<engine::Scene> ContactSheet::scene(const std::vector<std::string>& lines) {
    auto scene = engine::Scene::create();
    auto layer = engine::Node::create();
    const float W = Utils::getDisplayWidth();
    const float H = Utils::getDisplayHeight();
    layer->setContentSize({W, H});
    scene->addChild(layer, 0, SceneManager::kTagMainLayer);

    // A plain backdrop: the picture stays small and the boards stand out.
    layer->addChild(engine::LayerColor::create(kBackdrop, W, H), 0);

    // Counting at least one board keeps the row count at 1 or more, so an empty list does not
    // divide by zero below.
    const int count = std::max<int>(1, static_cast<int>(lines.size()));
    const float aspect = W / (H - kTitleHeight);
    // Slots come out roughly square when columns / rows is near the aspect, hence the root: 24
    // boards at an aspect of 1.5 give sqrt(36) = 6 columns and (24 + 5) / 6 = 4 rows.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count * aspect))));
    const int rows = (count + columns - 1) / columns;
    const float cellWidth = W / static_cast<float>(columns);
    const float cellHeight = (H - kTitleHeight) / static_cast<float>(rows);
    // The caption strip comes off the height only, while the gap is kept in both directions.
    const float side = std::min(cellWidth, cellHeight - kCaptionHeight) - kGap;
    const float scale = side / kBoardSide;

    auto title = engine::Label::createWithTTF(std::to_string(lines.size()) + " levels, start boards",
                                              Utils::getFontEmbed(), 40.0f, 0.0f, engine::TextAlign::Center);
    FindUtils::addStrokeForLabel(title.get());
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition({W / 2, H - kTitleHeight / 2});
    layer->addChild(title, 2);

    for (std::size_t i = 0; i < lines.size(); ++i) {
        EditedLevel level;
        std::string error;
        if (!EditedLevel::fromLine(lines[i], level, error)) {
            engine::log("CONTACT SHEET: line %zu does not read (%s); left out", i + 1, error.c_str());
            continue;
        }
        // The slot follows the line's index, so a line that does not read leaves its slot empty
        // and the others keep their places.
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const float x = static_cast<float>(column) * cellWidth + (cellWidth - side) / 2;
        const float top = H - kTitleHeight - static_cast<float>(row) * cellHeight;
        auto board = EditorBoardView::create();
        board->show(level, {});
        board->setScale(scale);
        board->setPosition({x, top - side});
        layer->addChild(board, 1);
        const char* goal = LevelMap::goalName(level.type);
        auto caption = engine::Label::createWithTTF(
            std::to_string(level.level) + " " + goal + " " + std::to_string(level.moves),
            Utils::getFontEmbed(), kCaptionSize, 0.0f, engine::TextAlign::Center);
        FindUtils::addStrokeForLabel(caption.get());
        caption->setAnchorPoint({0.5f, 0.5f});
        caption->setPosition({x + side / 2, top - side - kCaptionHeight / 2});
        layer->addChild(caption, 2);
    }
    return scene;
}
