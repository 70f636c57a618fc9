/*
 * Holds the fixed layout numbers of the three goal panels: pairXs answers where the pairs stand,
 * and fitIcon stretches an icon to the box that iconBox picks for its code. There is no state, so
 * calls can come in any order.
 */
#include "ui/GoalLayout.h"

#include "engine/Sprite.h"

namespace {
constexpr int kStoneCode = 1003;
constexpr int kBirdCode = 1004;
}  // namespace

// The collection row is centred on 250, with pairs 140 apart, or 110 apart once there are four.
// The last return serves a panel value outside the enum.
std::vector<float> GoalLayout::pairXs(Panel panel, int pairCount) {
    switch (panel) {
        case Panel::COLLECTION:
            switch (pairCount) {
                case 1:
                    return {250};
                case 2:
                    return {180, 320};
                case 3:
                    return {110, 250, 390};
                case 4:
                    return {85, 195, 305, 415};
                default:
                    return {};
            }
        case Panel::GOAL:
            // 180 apart, centred on 350.
            switch (pairCount) {
                case 1:
                    return {350};
                case 2:
                    return {260, 440};
                case 3:
                    return {170, 350, 530};
                case 4:
                    return {80, 260, 440, 620};
                default:
                    return {};
            }
        case Panel::GOAL_STATE:
            // 140 apart, centred on 350.
            switch (pairCount) {
                case 1:
                    return {350};
                case 2:
                    return {280, 420};
                case 3:
                    return {210, 350, 490};
                case 4:
                    return {140, 280, 420, 560};
                default:
                    return {};
            }
    }
    return {};
}

// The bird test comes first as only birds depend on the panel. Against the usual 138, birds are
// 1.25 times as large and stones 0.875.
GoalLayout::Box GoalLayout::iconBox(int code, Panel panel) {
    if (code == kBirdCode) {
        if (panel == Panel::COLLECTION) return {149.5f, 172.5f};
        return {172.5f, 172.5f};
    }
    if (code == kStoneCode) return {120.75f, 120.75f};
    return {138.0f, 138.0f};
}

float GoalLayout::iconDrop(int code, Panel panel) {
    return (code == kBirdCode && panel == Panel::COLLECTION) ? 10.0f : 0.0f;
}

void GoalLayout::fitIcon(engine::Sprite& icon, int code, Panel panel) {
    const Box box = iconBox(code, panel);
    const engine::Size picture = icon.contentSize();
    // A missing picture has no size: leave it unscaled rather than divide by zero.
    if (picture.width <= 0.0f || picture.height <= 0.0f) return;
    // The two factors are independent, so proportions may change: a 100 by 69 picture in a 138 box
    // gets 1.38 and 2.0.
    icon.setScale(box.width / picture.width, box.height / picture.height);
}
