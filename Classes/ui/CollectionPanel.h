#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

// The play field's goal display: one goal icon per (code, count) pair with the number still needed
// under it; it counts up as goal icons arrive from the board and ticks a goal once it is met.
// A sprite node of content size 500 x 220, placed by its anchor.
class CollectionPanel : public engine::Sprite {
  public:
    static constexpr int kZIcon = 200;
    static constexpr int kZTick = 201;
    static constexpr int kZCount = 600;

    // A new, empty display.
    static engine::Ref<CollectionPanel> create();

    // Forgets the goal and removes every child.
    void clear();
    // Shows a goal of (code, count) pairs with every counter at 0.
    void setTarget(const std::vector<int>& pairs);
    // Builds one pair's icon, count label and (hidden) tick at `position`.
    void addCollectAt(const engine::Vec2& position, int code, int count);
    // True when `code` is one of the goal's codes.
    bool needGemType(int code) const;
    // World position of the icon of `code` (where flying goal icons go).
    engine::Vec2 getWorldPositionOfType(int code) const;
    // An icon of `code` has arrived: counts it, pulses the icon and the number, ticks a met goal.
    void addGem(int code);
    // Copy of the counters, one per pair, in pair order.
    std::vector<int> getCollectList() const { return collectedCounts; }
    // The goal as set, (code, count) pairs.
    const std::vector<int>& getGoalPairs() const { return goalPairs; }
    // The collection sparkle centred at `position`, removed after 3 s.
    void addAnimationAt(const engine::Vec2& position);

    // The design's settle scale of an arrival pulse, for art drawn at the original sizes.
    static float getBaseScale(int code);
    // The scale (x, y) an icon settles at after an arrival pulse: its fitted scale.
    static engine::Vec2 settleScale(const engine::Sprite& icon, int code);
    // Tags of a pair's icon, count label and tick.
    static int getTagOfGem(int code) { return code + 100000; }
    static int getTagOfGemCount(int code) { return code + 200000; }
    static int getTagOfGemComplete(int code) { return code + 400000; }

  protected:
    CollectionPanel();

  private:
    std::vector<int> goalPairs;
    std::vector<int> collectedCounts;
};
