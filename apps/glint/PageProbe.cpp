#ifdef __EMSCRIPTEN__
#include "PageProbe.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/PopStagePanel.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "pieces/ColorBlock.h"
#include "select/LevelListPanel.h"
#include "shell/GameIndex.h"
#include "shell/SceneManager.h"
#include "ui/DialogBase.h"

namespace {

// "[x,y]": where a piece sits on screen, in design units.
std::string screenPoint(const ColorBlock* block) {
    const engine::Vec2 at = block->convertToWorldSpaceAR({0, 0});
    return "[" + std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y)) + "]";
}

// True while a dialog or banner is up over the screen's main layer (it takes every touch).
bool dialogShown(const engine::Node& main) {
    for (const auto& child : main.children()) {
        if (dynamic_cast<const DialogBase*>(child.get())) return true;
    }
    return false;
}

// True when three cells lie side by side in one row or one column.
bool inLine(std::array<std::pair<int, int>, 3> cells) {
    std::sort(cells.begin(), cells.end());
    const bool row = cells[0].first == cells[1].first && cells[1].first == cells[2].first &&
                     cells[1].second == cells[0].second + 1 && cells[2].second == cells[1].second + 1;
    const bool col = cells[0].second == cells[1].second && cells[1].second == cells[2].second &&
                     cells[1].first == cells[0].first + 1 && cells[2].first == cells[1].first + 1;
    return row || col;
}

// The swap the board's own hint stands for: its two pieces (a special and its partner), or the
// third piece of a hint and the neighbour it trades places with to line up with the other two.
std::optional<std::pair<const ColorBlock*, const ColorBlock*>> hintSwap(const PopStagePanel& play) {
    const std::vector<ColorBlock*> hint = play.getHintBlocks();
    if (hint.size() == 2) return std::make_pair(hint[0], hint[1]);
    if (hint.size() != 3) return std::nullopt;
    const ColorBlock* mover = hint[2];
    const int steps[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (const auto& step : steps) {
        const int row = mover->getRow() + step[0];
        const int col = mover->getCol() + step[1];
        if (!inLine({std::make_pair(row, col), std::make_pair(hint[0]->getRow(), hint[0]->getCol()),
                     std::make_pair(hint[1]->getRow(), hint[1]->getCol())}))
            continue;
        if (const ColorBlock* other = play.getBlock(row, col)) return std::make_pair(mover, other);
    }
    return std::nullopt;
}

// While the board waits for the player: ,"swap":{"from":[x,y],"to":[x,y]}, a swap the game takes.
std::string takenSwap(const PopStagePanel& play) {
    if (!play.isUserOpEnabled() || dialogShown(play) || engine::Director::shared().isInTransition())
        return "";
    const auto swap = hintSwap(play);
    if (!swap) return "";
    return ",\"swap\":{\"from\":" + screenPoint(swap->first) + ",\"to\":" + screenPoint(swap->second) + "}";
}

}  // namespace

const char* PageProbe::describe() {
    static std::string text;
    engine::Director& director = engine::Director::shared();
    engine::Node* main = nullptr;
    if (engine::Scene* scene = director.runningScene()) main = scene->childByTag(SceneManager::kTagMainLayer);
    auto flag = [](const char* name, bool on) {
        return "\"" + std::string(name) + "\":" + (on ? "true," : "false,");
    };
    text = "{" + flag("running", director.isAnimating()) + flag("fading", director.isInTransition()) +
           flag("dialog", main && dialogShown(*main));
    if (auto* play = dynamic_cast<PopStagePanel*>(main)) {
        text += "\"screen\":\"play\",\"level\":" + std::to_string(play->getLevel()) +
                ",\"moves\":" + std::to_string(play->getMovesLeft()) + takenSwap(*play);
    } else if (dynamic_cast<LevelListPanel*>(main)) {
        text += "\"screen\":\"list\"";
    } else if (dynamic_cast<GameIndex*>(main)) {
        text += "\"screen\":\"title\"";
    } else {
        text += "\"screen\":\"other\"";
    }
    text += "}";
    return text.c_str();
}

// The page reads it as Module.glintDescribe() (web/glue.js).
extern "C" EMSCRIPTEN_KEEPALIVE const char* glint_describe() {
    return PageProbe::describe();
}
#endif
