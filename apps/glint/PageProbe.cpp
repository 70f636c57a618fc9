#ifdef __EMSCRIPTEN__
#include "PageProbe.h"

#include <emscripten.h>

#include <string>

#include "board/PopStagePanel.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "pieces/ColorBlock.h"
#include "select/LevelListPanel.h"
#include "shell/GameIndex.h"
#include "shell/SceneManager.h"
#include "tools/AutoplayBot.h"
#include "tools/BotBoard.h"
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

// While the board waits for the player: ,"swap":{"from":[x,y],"to":[x,y]}, a swap the game takes.
std::string takenSwap(const PopStagePanel& play) {
    if (!play.isUserOpEnabled() || dialogShown(play) || engine::Director::shared().isInTransition())
        return "";
    const std::optional<SwapMove> move = AutoplayBot::choose(BotBoard::read(play));
    if (!move) return "";
    const ColorBlock* from = play.getBlock(move->row, move->col);
    const ColorBlock* to = play.getBlock(move->targetRow(), move->targetCol());
    if (!from || !to) return "";
    return ",\"swap\":{\"from\":" + screenPoint(from) + ",\"to\":" + screenPoint(to) + "}";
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
