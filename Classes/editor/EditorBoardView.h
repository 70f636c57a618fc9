#pragma once

#include <set>

#include "engine/Node.h"
#include "engine/Ref.h"

struct EditedLevel;

// The edited board drawn with the game's own art: the board background and cell frames of the play
// field, the ground tiles, pieces, specials and covers of every cell, arrows on the entry and exit
// cells and on conveyor belts, and a red mark on every cell a check message names. 1035 x 1035
// units, placed by its bottom-left corner.
class EditorBoardView : public engine::Node {
  public:
    static engine::Ref<EditorBoardView> create();

    // Redraws the board for the level, marking the given cells.
    void show(const EditedLevel& level, const std::set<int>& marked);
    // The position hash of the cell under a point of the screen, or -1 off the board.
    int hashAt(const engine::Vec2& worldPoint) const;
    // How a gem of a colour drawn at random looks here: a faded gem with a question mark, `side` wide,
    // centred on its position.
    static engine::Ref<engine::Node> anyColourGem(float side);

  protected:
    EditorBoardView() = default;
};
