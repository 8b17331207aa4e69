/*
 * Treats a rectangle as a minimum corner plus a size, given in the order x, y, width, height, with
 * the maximum corner found by adding the two. Containment leaves out the maximum edges and overlap
 * needs shared area, so rectangles that merely touch do not overlap.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Vector2;

TEST(RectTest, CornersCentreAndSize) {
    const Rect r{10, 20, 30, 40};
    EXPECT_EQ(r.Min(), Vector2(10, 20));
    EXPECT_EQ(r.Max(), Vector2(40, 60));
    EXPECT_EQ(r.Center(), Vector2(25, 40));
    EXPECT_EQ(r.Size(), Vector2(30, 40));
    EXPECT_EQ(Rect::MinMax(10, 20, 40, 60), r);
    EXPECT_EQ(Rect::FromPositionSize({10, 20}, {30, 40}), r);
}

TEST(RectTest, ContainsIncludesMinimumEdgeOnly) {
    const Rect r{0, 0, 10, 5};
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0}, true},  {{5, 2.5f}, true},    {{9.99f, 4.99f}, true}, {{10, 2}, false},
        {{5, 5}, false}, {{-0.01f, 2}, false}, {{5, -1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    EXPECT_FALSE((Rect{0, 0, -10, 5}).Contains({-5, 2}));  // a negative size holds nothing
}

TEST(RectTest, OverlapsNeedsSharedArea) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
    EXPECT_TRUE(r.Overlaps({2, 2, 1, 1}));  // inside
    EXPECT_TRUE((Rect{2, 2, 1, 1}).Overlaps(r));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));  // touching edges
    // The other rectangle ends at y = -6 + 5 = -1, one unit short of r.
    EXPECT_FALSE(r.Overlaps({0, -6, 10, 5}));
}

}  // namespace
