#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/GlSceneFixture.h"

namespace {

// A radial fill drawn by the GL backend: a white square of 400 x 400 pixels at the centre of a
// black 540 x 960 frame (a 1080 x 1920 canvas draws a unit as half a pixel).
class RadialFillDrawTest : public testsupport::GlSceneFixture {
protected:
    engine::Image* image = nullptr;

    void SetUp() override {
        GlSceneFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        engine::UiSystem::Install(*runtime);
        engine::GameObject* canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* pie = Make("Pie", canvas->GetTransform());
        pie->AddComponent<engine::RectTransform>()->SetSizeDelta({800.0f, 800.0f});
        image = pie->AddComponent<engine::Image>();
        image->color = engine::Color::white;
        image->fillMethod = engine::Image::FillMethod::Radial360;
    }

    // Whether the pixel `dx`, `dy` pixels from the square's centre (y up) is lit.
    bool Lit(int dx, int dy) const {
        const int x = 270 + dx, y = 480 + dy;
        const std::size_t i = (static_cast<std::size_t>(y) * render->LastFrameWidth() + x) * 4;
        return render->LastFrame()[i] > 200;
    }
};

TEST_F(RadialFillDrawTest, APieShowsItsShareOfTheTurnFromItsOrigin) {
    struct Case {
        int origin;
        bool clockwise;
        float fill;
        bool upperLeft, upperRight, lowerRight, lowerLeft;
    };
    // Probes sit 100 pixels out along the diagonals.
    const Case cases[] = {
        {0, true, 0.25f, false, false, false, true},   // from the bottom, clockwise: lower left
        {0, false, 0.25f, false, false, true, false},  // anticlockwise: lower right
        {2, true, 0.5f, false, true, true, false},     // from the top, clockwise: the right half
        {3, true, 0.75f, true, true, true, false},     // from the left, over the top: all but the lower left
        {1, true, 1.0f, true, true, true, true},
        {1, true, 0.0f, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("origin " + std::to_string(c.origin) + (c.clockwise ? " clockwise " : " anticlockwise ") +
                     std::to_string(c.fill));
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.fill);
        runtime->Step();
        EXPECT_EQ(Lit(-100, 100), c.upperLeft);
        EXPECT_EQ(Lit(100, 100), c.upperRight);
        EXPECT_EQ(Lit(100, -100), c.lowerRight);
        EXPECT_EQ(Lit(-100, -100), c.lowerLeft);
    }
}

}  // namespace
