/*
 * Builds a small UI scene, runs one frame, then reads the drawn pixels back and judges them by
 * colour and place. SetUp installs the UI system and then makes the canvas that MakeBox hangs its
 * rectangles under. At turns a column and row into a colour, and Count sorts the pixels that pass
 * a colour test into those inside and outside an area. The test states its areas in pixels, worked
 * out by hand from the canvas scale of one half.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/GlSceneFixture.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

// Text and icons drawn by the GL backend in an offscreen window of 540 x 960 pixels, where a
// canvas made for 1080 x 1920 draws a unit as half a pixel.
class UiTextDrawTest : public testsupport::GlSceneFixture {
protected:
    engine::GameObject* canvas = nullptr;
    engine::Sprite heart;

    void SetUp() override {
        GlSceneFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone, so it has
        // to be asked for here, before runtime is dereferenced.
        if (IsSkipped() || HasFatalFailure()) return;
        engine::UiSystem::Install(*runtime);
        canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        heart.texture = "icons:Heart";
    }

    // A rectangle of `size` units whose centre is `at` units from the screen's centre.
    engine::GameObject* MakeBox(const std::string& name, Vector2 at, Vector2 size) {
        engine::GameObject* go = Make(name, canvas->GetTransform());
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchoredPosition(at);
        rect->SetSizeDelta(size);
        return go;
    }

    struct Pixel {
        int r, g, b;
        // Black over white at half coverage gives about 127, so the soft edges of letters count as
        // neither dark nor red.
        bool Dark() const { return r < 100 && g < 100 && b < 100; }
        bool Red() const { return r > 180 && g < 90 && b < 110; }
    };
    Pixel At(int x, int y) const {
        const auto& px = render->LastFrame();
        // Four bytes a pixel, row after row: At(270, 680) starts at (680 * 540 + 270) * 4 =
        // 1469880. There is no range check, so x and y must lie within the frame.
        const std::size_t i = (static_cast<std::size_t>(y) * render->LastFrameWidth() + x) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    // How many pixels inside / outside `area` pass `test`, leaving out `ignored`.
    template <class Test>
    std::pair<int, int> Count(const Rect& area, const Rect& ignored, Test test) const {
        int inside = 0, outside = 0;
        for (int y = 0; y < render->LastFrameHeight(); ++y) {
            for (int x = 0; x < render->LastFrameWidth(); ++x) {
                // A pixel is judged by its centre, so none falls on a whole-numbered edge: with an
                // area from 170 to 370, column 369 is inside and column 370 is not.
                const Vector2 p(x + 0.5f, y + 0.5f);
                if (!test(At(x, y))) continue;
                if (area.Contains(p)) {
                    ++inside;
                } else if (!ignored.Contains(p)) {
                    ++outside;
                }
            }
        }
        return {inside, outside};
    }
};

TEST_F(UiTextDrawTest, ALabelDrawsInsideItsRectangleAndAnIconShowsItsColours) {
    MakeBox("Background", Vector2(0.0f), Vector2(1080.0f, 1920.0f))->AddComponent<engine::Image>();
    auto* label = MakeBox("Label", Vector2(0.0f), Vector2(400.0f, 100.0f))->AddComponent<engine::Text>();
    label->text = "<color=#FF0000>He</color>llo";
    label->fontSize = 60.0f;
    label->color = Color::black;
    auto* icon =
        MakeBox("Icon", Vector2(0.0f, 400.0f), Vector2(200.0f, 200.0f))->AddComponent<engine::Image>();
    icon->SetSprite(&heart);
    runtime->Step();
    ASSERT_EQ(render->LastFrameWidth(), 540);

    // At half a pixel a unit, the 400 x 100 label covers 200 x 50 pixels about (270, 480) and so
    // starts at (170, 455). The icon's 400 units upwards become 200 rows more, so row numbers grow
    // upwards.
    const Rect labelPixels{170, 455, 200, 50};
    const Rect iconPixels{220, 630, 100, 100};
    const auto [darkInside, darkOutside] = Count(labelPixels, iconPixels, [](Pixel p) { return p.Dark(); });
    EXPECT_GT(darkInside, 40) << "the black letters";
    EXPECT_EQ(darkOutside, 0) << "nothing drawn outside the label's rectangle";
    const auto [redInside, redOutside] = Count(labelPixels, iconPixels, [](Pixel p) { return p.Red(); });
    EXPECT_GT(redInside, 20) << "the red run";
    EXPECT_EQ(redOutside, 0);
    // The red letters come first, on the left of the black ones.
    int redRight = 0, darkLeft = 540;
    for (int y = 455; y < 505; ++y) {
        for (int x = 170; x < 370; ++x) {
            if (At(x, y).Red()) redRight = std::max(redRight, x);
            if (At(x, y).Dark()) darkLeft = std::min(darkLeft, x);
        }
    }
    // The two runs may share up to two columns where they meet.
    EXPECT_LT(redRight, darkLeft + 3);

    EXPECT_TRUE(At(270, 680).Red()) << "the heart's middle";
    EXPECT_FALSE(At(222, 632).Dark()) << "the icon's corner is clear: the white behind shows";
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
