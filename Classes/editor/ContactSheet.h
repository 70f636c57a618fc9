#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Scene;
}

// A contact sheet: the start board of every level in one picture, drawn as the level editor draws
// a board, each with its number, goal and moves, in rows filling the screen. `glint --contact-sheet
// --screenshot FILE` writes it (docs/levels-sheet.png).
class ContactSheet {
  public:
    // A scene of the level lines' boards, in the order given.
    static engine::Ref<engine::Scene> scene(const std::vector<std::string>& lines);
};
