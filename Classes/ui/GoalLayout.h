#pragma once

#include <vector>

namespace engine {
class Sprite;
}

// Where the goal panels put their pairs and how large a goal icon is drawn. The three goal
// panels share these rules; each panel has its own row of x positions.
class GoalLayout {
  public:
    // The most pairs a goal panel shows.
    static constexpr int kMaxPairs = 4;

    enum class Panel { COLLECTION, GOAL, GOAL_STATE };

    // Size of the box an icon is fitted into.
    struct Box {
        float width;
        float height;
    };

    // X positions of `pairCount` pairs in the given panel; empty when the count is not 1 to 4.
    static std::vector<float> pairXs(Panel panel, int pairCount);
    // The box the icon of `code` is fitted into; the play field's display draws birds narrower.
    static Box iconBox(int code, Panel panel);
    // How far the icon of `code` is moved down in the given panel (birds in the play field's display).
    static float iconDrop(int code, Panel panel);
    // Scales the icon of `code` so that its picture fills its box (x and y separately).
    static void fitIcon(engine::Sprite& icon, int code, Panel panel);
};
