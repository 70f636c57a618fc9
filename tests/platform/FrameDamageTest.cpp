/*
 * Checks which rectangles engine::FrameDamage asks to redraw when one list of drawn triangles
 * follows another. Most tests go through changes(), which gives two frames to a fresh FrameDamage
 * and returns the answer for the second; the first only sets what to compare with. covers() and
 * totalArea() then bound that answer from both sides: it must hold the changed places and still
 * stay small. Triangles are plain data here, so no window or renderer is involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FrameDamage.h"

namespace {

const SDL_Rect kPicture{0, 0, 540, 960};

// An upright right triangle with its corner at (x, y), `size` pixels along each side.
engine::DrawnTriangle triangle(float x, float y, float size = 10.0f, uint64_t look = 1) {
    // Fields not set here keep their defaults, so two calls with the same arguments stand for an
    // unchanged triangle.
    engine::DrawnTriangle t;
    t.textureLook = look;
    t.corners[0].position = {x, y};
    t.corners[1].position = {x + size, y};
    t.corners[2].position = {x, y + size};
    return t;
}

// One rectangle must hold all of `area`; two neighbours that cover it only together do not count.
// Shared edges are allowed.
bool covers(const std::vector<SDL_Rect>& areas, const SDL_Rect& area) {
    for (const SDL_Rect& a : areas) {
        if (a.x <= area.x && a.y <= area.y && a.x + a.w >= area.x + area.w && a.y + a.h >= area.y + area.h)
            return true;
    }
    return false;
}

// Overlapping rectangles are counted twice, so the sum is never below the number of pixels
// covered.
long long totalArea(const std::vector<SDL_Rect>& areas) {
    long long total = 0;
    for (const SDL_Rect& a : areas) total += static_cast<long long>(a.w) * a.h;
    return total;
}

// Gives the areas of `next` after `first` was the last frame.
std::vector<SDL_Rect> changes(std::vector<engine::DrawnTriangle> first,
                              std::vector<engine::DrawnTriangle> next) {
    engine::FrameDamage damage;
    damage.update(first, kPicture);
    return damage.update(next, kPicture);
}

TEST(FrameDamage, FirstFrameAndForgottenFrameAreDrawnWhole) {
    engine::FrameDamage damage;
    std::vector<engine::DrawnTriangle> frame{triangle(10, 10)};
    const std::vector<SDL_Rect> first = damage.update(frame, kPicture);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(SDL_RectEquals(&first[0], &kPicture));
    // The list is built anew before each update, so the checks hold whatever update() leaves in
    // the vector it was given.
    frame = {triangle(10, 10)};
    EXPECT_TRUE(damage.update(frame, kPicture).empty());  // the same frame again: nothing to draw
    damage.forget();
    frame = {triangle(10, 10)};
    const std::vector<SDL_Rect> after = damage.update(frame, kPicture);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_TRUE(SDL_RectEquals(&after[0], &kPicture));
}

TEST(FrameDamage, ChangedTrianglesCoverTheirOldAndNewPlaceOnly) {
    // Stands far from all the changing triangles, so an area that reaches it shows that too much
    // is redrawn.
    const engine::DrawnTriangle still = triangle(400, 800);
    struct Case {
        const char* what;
        std::vector<engine::DrawnTriangle> before, after;
        std::vector<SDL_Rect> covered;
    };
    // Inserting or removing shifts the later triangles in the list. Comparing index by index would
    // take the last `still` for changed and fail the check on its corner below.
    const std::vector<Case> cases = {
        {"moved",
         {still, triangle(100, 100)},
         {still, triangle(120, 100)},
         {{100, 100, 10, 10}, {120, 100, 10, 10}}},
        {"other texture look",
         {triangle(50, 50, 10, 1), still},
         {triangle(50, 50, 10, 2), still},
         {{50, 50, 10, 10}}},
        {"inserted between",
         {still, triangle(5, 5), still},
         {still, triangle(5, 5), triangle(300, 300), still},
         {{300, 300, 10, 10}}},
        {"removed",
         {triangle(5, 5), triangle(200, 200), still},
         {triangle(5, 5), still},
         {{200, 200, 10, 10}}},
    };
    for (const Case& c : cases) {
        const std::vector<SDL_Rect> areas = changes(c.before, c.after);
        for (const SDL_Rect& want : c.covered) EXPECT_TRUE(covers(areas, want)) << c.what;
        // Nothing near the triangles that stayed is drawn again.
        EXPECT_LT(totalArea(areas), 40 * 40) << c.what;
        EXPECT_FALSE(covers(areas, {400, 800, 1, 1})) << c.what;
    }
}

TEST(FrameDamage, ColourChangeOfOneCornerCountsAndAMarginCoversRounding) {
    engine::DrawnTriangle before = triangle(10.5f, 20.25f, 5.0f);
    engine::DrawnTriangle after = before;
    // Positions and texture look stay equal, so this alpha alone must mark the triangle as
    // changed.
    after.corners[1].color.a = 128;
    const std::vector<SDL_Rect> areas = changes({before}, {after});
    ASSERT_EQ(areas.size(), 1u);
    // Pixels 10..15 and 20..25 may be touched; a pixel of margin on each side.
    EXPECT_TRUE(covers(areas, {9, 19, 8, 8}));
}

TEST(FrameDamage, ManyScatteredChangesMergeIntoFewAreasAndLargeOnesIntoTheWhole) {
    std::vector<engine::DrawnTriangle> before;
    std::vector<engine::DrawnTriangle> after;
    // Twelve separate places, each moved by 2 pixels; the last starts at (440, 770), still inside
    // the picture.
    for (int i = 0; i < 12; ++i) {
        before.push_back(triangle(40.0f * i, 70.0f * i));
        after.push_back(triangle(40.0f * i + 2, 70.0f * i));
    }
    const std::vector<SDL_Rect> areas = changes(before, after);
    EXPECT_LE(areas.size(), engine::FrameDamage::kMaxAreas);
    for (const engine::DrawnTriangle& t : after) {
        EXPECT_TRUE(covers(areas, engine::FrameDamage::reach(t, kPicture)));
    }
    // A change over most of the picture is drawn as the whole.
    const std::vector<SDL_Rect> large = changes({triangle(0, 0, 900)}, {triangle(0, 0, 901)});
    // Cut to the picture, the triangle's bounds take about 540 x 900 of 540 x 960 pixels, some 94
    // percent.
    ASSERT_EQ(large.size(), 1u);
    EXPECT_TRUE(SDL_RectEquals(&large[0], &kPicture));
}

TEST(FrameDamage, CornersOutsideOrNotANumberAreHandled) {
    // Wholly outside the picture: nothing to draw there.
    EXPECT_TRUE(changes({triangle(-100, -100)}, {triangle(-90, -100)}).empty());
    // Comparisons of order with NaN are false, so no bounds can be worked out for this triangle
    // and the whole picture is the expected answer.
    engine::DrawnTriangle broken = triangle(10, 10);
    broken.corners[2].position.x = std::nanf("");
    const std::vector<SDL_Rect> areas = changes({triangle(10, 10)}, {broken});
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(SDL_RectEquals(&areas[0], &kPicture));
}

}  // namespace
