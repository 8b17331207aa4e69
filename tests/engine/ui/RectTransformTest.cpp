/*
 * Checks how a RectTransform turns anchors, pivot, anchored position and size delta into a
 * rectangle on the screen, and how it stays in step with the plain Transform beneath it. Sizes and
 * offsets are in canvas units while ScreenRect and world positions are in pixels; on the 540 x 960
 * test screen a unit is half a pixel. Most expected numbers follow from the panel, whose centre is
 * at (270, 480). Apart from one test the runtime is not stepped, so results have to be right at
 * the next query.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using uitest::ExpectNear;
using uitest::ExpectRect;

class RectTransformTest : public uitest::UiTest {
protected:
    // Must stay above the panel, which is created under it as the members are initialised in
    // order.
    engine::Canvas* canvas = MakeCanvas("Canvas");
    // 400 x 200 units in the middle of the screen: (170, 430) to (370, 530) in pixels.
    RectTransform* panel = MakeBox("Panel", canvas, Vector2(0.0f), Vector2(400.0f, 200.0f));
};

// The scale is the width ratio at match 0 and the height ratio at match 1. In between the two are
// blended by powers, not averaged: ratios 0.5 and 1 at match 0.5 give sqrt(0.5), about 0.707, not
// 0.75. A reference side of 0 has no ratio and yields scale 1.
TEST(CanvasScale, FollowsTheScreenByTheMatchedSide) {
    struct Case {
        Vector2 screen;
        Vector2 reference;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{540, 960}, {1080, 1920}, 0.0f, 0.5f},
        {{1080, 1920}, {1080, 1920}, 0.0f, 1.0f},
        {{1080, 2400}, {1080, 1920}, 0.0f, 1.0f},   // a taller phone keeps the width
        {{1080, 2400}, {1080, 1920}, 1.0f, 1.25f},  // matched on height instead
        {{540, 1920}, {1080, 1920}, 0.5f, std::sqrt(0.5f)},
        {{540, 960}, {0, 1920}, 0.0f, 1.0f},  // no reference: pixels as they are
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(engine::Canvas::ComputeScaleFactor(c.screen, c.reference, c.match), c.scale)
            << c.screen.x << " x " << c.screen.y << " match " << c.match;
    }
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInReferenceUnits) {
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    RectTransform* root = canvas->GetRectTransform();
    // Local rectangles are measured from the pivot, here the centre, so the lower left corner is
    // at minus half the size.
    ExpectRect(root->LocalRect(), Rect{-540, -960, 1080, 1920}, "canvas rect");
    ExpectRect(root->ScreenRect(), Rect{0, 0, 540, 960}, "canvas on screen");
    EXPECT_EQ(canvas->GetTransform()->LossyScale(), Vector3(0.5f, 0.5f, 1.0f));

    // The screen turns: the canvas follows at the next query.
    engine::Screen::SetSize(1080, 1920);
    ExpectRect(root->ScreenRect(), Rect{0, 0, 1080, 1920}, "canvas after resize");
    ExpectRect(panel->ScreenRect(), Rect{340, 860, 400, 200}, "panel after resize");
}

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    struct Case {
        const char* name;
        // The size is the span between the anchors plus the size delta. With anchors on opposite
        // sides a negative delta is an inset: 400 - 20 = 380. With both anchors on one point the
        // span is 0 and the delta is the size itself.
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect local;         // own rect, relative to the pivot
        Vector2 pivotSpot;  // Transform local position, in the panel's units
        Rect screen;        // pixels
    };
    // The top-left row, traced: the anchor is the panel's corner at (-200, 100), and adding (10,
    // -10) puts the pivot at (-190, 90). The pivot is the rectangle's own top left, so it reaches
    // 100 right and 50 down from there. In pixels the left edge is 270 - 95 = 175 and the bottom
    // is 480 + 45 - 25 = 500.
    const Case cases[] = {
        {"centred point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {-50, -25, 100, 50},
         {0, 0},
         {245, 467.5f, 50, 25}},
        {"stretched inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -10},
         {-190, -95, 380, 190},
         {0, 0},
         {175, 432.5f, 190, 95}},
        {"top-left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -10},
         {100, 50},
         {0, -50, 100, 50},
         {-190, 90},
         {175, 500, 50, 25}},
        {"stretched across, pivot at the bottom",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 20},
         {-40, 30},
         {-180, 0, 360, 30},
         {0, 20},
         {180, 490, 180, 15}},
        {"bottom-right corner",
         {1, 0},
         {1, 0},
         {1, 1},
         {-5, 5},
         {60, 40},
         {-60, -40, 60, 40},
         {195, -95},
         {337.5f, 412.5f, 30, 20}},
    };
    for (const Case& c : cases) {
        RectTransform* rect =
            MakeRect(c.name, panel, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        ExpectRect(rect->LocalRect(), c.local, c.name);
        // The Transform's local position is where the pivot lies relative to the parent's pivot.
        // It differs from the anchored position unless the anchor point is the parent's pivot.
        const Vector3 local = rect->GetTransform()->LocalPosition();
        EXPECT_NEAR(local.x, c.pivotSpot.x, 1e-3f) << c.name;
        EXPECT_NEAR(local.y, c.pivotSpot.y, 1e-3f) << c.name;
        ExpectRect(rect->ScreenRect(), c.screen, c.name);
    }
}

TEST_F(RectTransformTest, NestedRectanglesFollowTheirParents) {
    // The strip stretches along the panel's bottom edge and the dot hangs in the strip's top right
    // corner, so a change to the panel has to pass through two levels.
    RectTransform* strip = MakeRect("Strip", panel, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40});
    RectTransform* dot = MakeRect("Dot", strip, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20});
    ExpectRect(dot->ScreenRect(), Rect{360, 440, 10, 10}, "dot at the strip's top right");

    // Moving and widening the panel carries the strip and the dot along.
    panel->SetAnchoredPosition(Vector2(100, 0));
    // The panel's centre moves 50 pixels to x 320 and its width becomes 300 pixels, so it now
    // spans 170 to 470. The dot's pivot is its top right corner and lands at (470, 450).
    panel->SetSizeDelta(Vector2(600, 200));
    ExpectRect(strip->ScreenRect(), Rect{170, 430, 300, 20}, "strip");
    ExpectRect(dot->ScreenRect(), Rect{460, 440, 10, 10}, "dot");
    ExpectNear(dot->Position(), Vector3(470, 450, 0), "dot's pivot");
}

TEST_F(RectTransformTest, WorldPositionIsInScreenPixels) {
    RectTransform* knob = MakeBox("Knob", panel, Vector2(0.0f), Vector2(50.0f));
    knob->SetPosition(Vector3(300, 500, 0));
    // The target is (30, 20) pixels from the panel's centre, which at scale 0.5 is (60, 40) units.
    ExpectNear(knob->AnchoredPosition(), Vector2(60, 40), "moved to a screen point");
    ExpectRect(knob->ScreenRect(), Rect{287.5f, 487.5f, 25, 25}, "knob");

    // A move made through the Transform (as tweens do) is taken into the rectangle.
    knob->GetTransform()->SetPosition(Vector3(250, 480, 0));
    ExpectNear(knob->Position(), Vector3(250, 480, 0), "position");
    ExpectNear(knob->AnchoredPosition(), Vector2(-40, 0), "moved by its Transform");
    ExpectRect(knob->ScreenRect(), Rect{237.5f, 467.5f, 25, 25}, "knob moved by its Transform");
}

// A canvas kept on an object of the world (the rows over an area of a block turned round) stands
// upright on the screen: what lies right of its centre is drawn right of it.
TEST_F(RectTransformTest, ARootCanvasUnderATurnedObjectIsUpright) {
    engine::GameObject* turned = Make("Block");
    // Half a turn about y would mirror x if the canvas took it over: the icon's left edge would be
    // at 307.5 instead of 207.5.
    turned->GetTransform()->SetRotation(glm::quat(glm::radians(glm::vec3(0, 180, 0))));
    engine::GameObject* held = Make("Panel", turned->GetTransform());
    held->AddComponent<engine::Canvas>();
    RectTransform* icon = MakeBox("Icon", held->GetComponent<RectTransform>(), Vector2(-100, 0), Vector2(50));
    runtime->Step();
    ExpectRect(icon->ScreenRect(), Rect{207.5f, 467.5f, 25, 25}, "left of the centre, as laid out");
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlacementOrTheLocalValues) {
    RectTransform* other = MakeRect("Other", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
    RectTransform* knob = MakeBox("Knob", panel, Vector2(40.0f, 20.0f), Vector2(50.0f));
    const Rect before = knob->ScreenRect();

    // Keeping the world placement means new local values. The knob is at (290, 490) pixels and the
    // new parent's centre at (50, 50), so the offset is (240, 440) pixels or (480, 880) units.
    knob->GetTransform()->SetParent(other->GetTransform(), true);
    ExpectRect(knob->ScreenRect(), before, "world kept");
    ExpectNear(knob->AnchoredPosition(), Vector2(480, 880), "from the new parent's centre");

    // The other way round: the offset is kept and the place changes. From the panel's centre it
    // leads to (510, 920) pixels, which is well outside the panel.
    knob->GetTransform()->SetParent(panel->GetTransform(), false);
    ExpectNear(knob->AnchoredPosition(), Vector2(480, 880), "local values kept");
    ExpectRect(knob->ScreenRect(), Rect{497.5f, 907.5f, 25, 25}, "placed from the panel");
}

TEST_F(RectTransformTest, InstantiateAtAPositionPlacesTheCopyThere) {
    RectTransform* icon = MakeBox("Icon", panel, Vector2(0.0f), Vector2(40.0f));
    // The position given is a world position, in pixels, and not an offset from the new parent.
    // The copy is 20 pixels wide and centred on (100, 100).
    engine::GameObject* copy = runtime->Instantiate(*icon->GetGameObject(), Vector3(100, 100, 0),
                                                    engine::Quaternion(1, 0, 0, 0), canvas->GetTransform());
    RectTransform* copied = copy->GetComponent<RectTransform>();
    ExpectRect(copied->ScreenRect(), Rect{90, 90, 20, 20}, "copy");

    // Without a position the copy keeps its rectangle's values under the new parent.
    engine::GameObject* plain = runtime->Instantiate(*icon->GetGameObject(), canvas->GetTransform());
    ExpectRect(plain->GetComponent<RectTransform>()->ScreenRect(), Rect{260, 470, 20, 20}, "plain copy");
}

TEST_F(RectTransformTest, SizeSettersWorkWithTheCurrentAnchors) {
    RectTransform* bar = MakeRect("Bar", panel, {0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The anchors span half the panel, 200 units, so a width of 300 is stored as a size delta of
    // 100. The height is left alone: still stretched over 200 with a delta of 0.
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_EQ(bar->SizeDelta(), Vector2(100, 0));
    EXPECT_EQ(bar->Size(), Vector2(300, 200));

    // Only the vertical axis changes. The top is 530 - 15 = 515 pixels and the bottom 25 lower at
    // 490, while the width of 150 pixels from the call before stays.
    bar->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 30, 50);
    ExpectRect(bar->ScreenRect(), Rect{195, 490, 150, 25}, "30 below the top, 50 high");
}

TEST_F(RectTransformTest, AnchorsFromTheSafeAreaFitIt) {
    // What a safe-area fitter does: anchors from the safe area over the canvas's pixel size.
    engine::Screen::SetSafeArea(Rect{0, 40, 540, 880});
    const Rect safe = engine::Screen::SafeArea();
    const Vector2 pixels = canvas->PixelSize();
    RectTransform* area =
        MakeRect("Safe", canvas, safe.Min() / pixels, safe.Max() / pixels, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRect(area->ScreenRect(), safe, "safe area");
}

}  // namespace
