/*
 * Checks things that stand in the world or mix with the UI: coloured text on a sign, a trail drawn
 * between two canvases, and the conversions between world and screen. The drawing tests step the
 * runtime and then either count matching pixels in a block with CountWhere or look at a single
 * one. The camera test is mostly arithmetic: it sends points to the screen and back, and steps a
 * frame before it asks for the main camera.
 */
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/UiQuadCollector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/GlSceneFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Pixel;

class WorldAndOverlayDrawTest : public testsupport::GlSceneFixture {
protected:
    // Takes in x0 and y0 but not x1 and y1, and does not clip, so the block must lie within the
    // frame.
    int CountWhere(int x0, int y0, int x1, int y1, bool (*test)(Pixel)) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) count += test(At(x, y)) ? 1 : 0;
        }
        return count;
    }
    static bool Red(Pixel p) { return p.r > 180 && p.g < 90 && p.b < 90; }
    // Green tells the two tests apart, and the limit on blue keeps white out of both.
    static bool Yellow(Pixel p) { return p.r > 180 && p.g > 180 && p.b < 90; }
};

TEST_F(WorldAndOverlayDrawTest, AWorldTextShowsItsColouredRunsWhereItStands) {
    MakeTopDownScene({0, 10, 0});
    engine::GameObject* sign = Make("Sign");
    sign->GetTransform()->SetPosition({2, 0.5f, 0});
    auto* text = sign->AddComponent<engine::TextMesh>();
    text->text = "<color=#FF0000>88</color>88";
    text->color = engine::Color(1, 1, 0, 1);
    text->characterSize = 1.5f;
    runtime->StepFrames(2);
    const engine::Vector2 at = ScreenOf({2, 0.5f, 0});
    // The text is centred on its object, so this column divides the first two digits from the last
    // two.
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    // The red run stands left of the origin, the yellow (the text's own colour) right of it.
    EXPECT_GT(CountWhere(x - 90, y - 40, x, y + 40, Red), 40);
    EXPECT_GT(CountWhere(x, y - 40, x + 90, y + 40, Yellow), 40);
    // The rows below 300 lie well under the sign, which the camera shows near the middle of the
    // 960 rows.
    EXPECT_EQ(CountWhere(0, 0, 540, 300, Red), 0) << "nothing red away from the text";
    const std::size_t builds = text->BuildCount();
    runtime->StepFrames(3);
    EXPECT_EQ(text->BuildCount(), builds) << "an unchanged text is laid out once";
}

TEST_F(WorldAndOverlayDrawTest, ATrailUnderACanvasDrawsOverTheUiAndUnderItsOwnCanvasIcons) {
    MakeTopDownScene({0, 10, 0});
    engine::GameObject* hud = Make("Hud");
    hud->AddComponent<engine::Canvas>()->sortingOrder = 1;
    engine::GameObject* panel = Make("Panel", hud->GetTransform());
    auto* panelRect = engine::RectTransform::Require(*panel);
    // Anchors at opposite corners with no extra size stretch the panel over its whole parent, so
    // there is blue behind all of the trail.
    panelRect->SetAnchors({0, 0}, {1, 1});
    panelRect->SetSizeDelta({0, 0});
    panel->AddComponent<engine::Image>()->color = engine::Color(0, 0, 1, 1);

    engine::GameObject* flights = Make("Flights");
    flights->AddComponent<engine::Canvas>()->sortingOrder = 20;
    engine::GameObject* unit = Make("Unit", flights->GetTransform());
    auto* unitRect = engine::RectTransform::Require(*unit);
    unitRect->SetSizeDelta({120, 120});
    unit->AddComponent<engine::Image>()->color = engine::Color(0, 1, 0, 1);
    engine::GameObject* effect = Make("Effect", unit->GetTransform());
    auto* trail = effect->AddComponent<engine::TrailRenderer>();
    trail->facing = engine::Vector3(0, 0, -1);
    trail->width = 60;
    trail->useObjectScale = true;
    trail->minVertexDistance = 1;
    trail->color = engine::Color(1, 0, 0, 1);
    // The trail's time is far longer than the 21 steps of the sweep, so the part read below has
    // hardly faded.
    trail->time = 5;

    // The unit sweeps from the left to the middle of the screen, leaving its trail over the panel.
    for (int i = 0; i <= 20; ++i) {
        // Goes from -400 to 0 in steps of 20 units, ending with the icon in the middle of the
        // screen.
        unitRect->SetAnchoredPosition({-400.0f + 20.0f * static_cast<float>(i), 0});
        runtime->Step();
    }
    const float scale = engine::Canvas::ComputeScaleFactor({540, 960}, {1080, 1920}, 0);
    const int y = 480;
    // The scale is 0.5, so this is column 170. The trail began at column 70 and the icon now
    // covers 240 to 300, so the pixel lies on the trail but clear of the icon.
    const int behind = static_cast<int>(270 - 200 * scale);
    EXPECT_TRUE(Red(At(behind, y))) << "the trail shows over the lower canvas";
    const Pixel onIcon = At(270, y);
    EXPECT_GT(onIcon.g, 200) << "the unit's own canvas draws over its trail";
    EXPECT_LT(onIcon.r, 60);
}

TEST_F(WorldAndOverlayDrawTest, ScreenAndWorldMeetThroughAnyCamera) {
    MakeTopDownScene({0, 10, 0});
    camera->GetTransform()->SetRotation(engine::Rotations::Euler(60, 20, 0));
    const engine::Vector2 size(540, 960);
    const engine::Vector3 points[] = {{0, 0, 0}, {3, 1, 2}, {-2, 0.5f, 4}};
    for (const engine::Vector3& world : points) {
        // The z of the result is the depth in front of the camera. ScreenToWorldPoint needs it to
        // find the one point meant, whereas the ray below does without it.
        const engine::Vector3 screen = camera->WorldToScreenPoint(world, size);
        EXPECT_GT(screen.z, 0.0f);
        const engine::Vector3 back = camera->ScreenToWorldPoint(screen, size);
        EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);
        const engine::Ray ray = camera->ScreenPointToRay(engine::Vector2(screen), size);
        const engine::Vector3 along = world - ray.origin;
        // The cross product of two unit vectors is as long as the sine of the angle between them,
        // so zero means that the point lies on the ray's line.
        EXPECT_NEAR(glm::length(glm::cross(glm::normalize(along), ray.direction)), 0.0f, 1e-3f)
            << "the ray passes through the point";
    }
    runtime->Step();
    EXPECT_EQ(engine::Camera::Main(*runtime), camera);
    camera->SetEnabled(false);
    // No step is taken in between: a disabled camera stops being the main one at once.
    EXPECT_EQ(engine::Camera::Main(*runtime), nullptr);
}

}  // namespace
