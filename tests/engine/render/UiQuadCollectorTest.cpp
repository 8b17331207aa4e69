/*
 * Checks the quads that the UI collector makes from labels, images, sliders and buttons: their
 * rectangles, texture regions, colours and clipping. Tests build a small canvas, call Collect once
 * for each frame they need, and compare the returned list, whose order they rely on when they
 * index it. The text drawer and the sprite textures are reached through the collector and keep
 * state between calls, so several tests collect repeatedly to see what is reused, reported once or
 * rebuilt. Sprite tests add a picture on disk and a content library rooted at its folder.
 */
#include "engine/render/UiQuadCollector.h"

#include "engine/content/ContentLibrary.h"
#include "engine/render/PngWriter.h"
#include "engine/render/sprites/SpriteTextures.h"
#include "engine/render/text/TextDrawer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

namespace {

using engine::Color;
using engine::Rect;
using engine::UiQuad;
using engine::UiQuadCollector;
using engine::Vector2;

// Allows a hundredth of a unit on each side, so that float rounding at an edge does not count as
// sticking out. It serves both pixel rectangles and texture coordinates.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f && inner.XMax() <= outer.XMax() + 0.01f &&
           inner.YMax() <= outer.YMax() + 0.01f;
}

// On the 540 x 960 screen of the UI tests, where a canvas unit is half a pixel.
class UiQuadCollectorTest : public uitest::UiTest {
protected:
    // Made by the member initialiser, after the base fixture is constructed and before SetUp, so
    // each test starts with the canvas in place.
    engine::Canvas* canvas = MakeCanvas("Canvas");

    // A 400 x 100 unit label in the middle: x 170..370, y 455..505 pixels.
    engine::Text* MakeLabel(const std::string& text, engine::Component* parent = nullptr) {
        // Without a parent the label hangs directly under the canvas. A test passes a panel to put
        // it under that panel's group and mask.
        engine::RectTransform* rect =
            MakeBox("Label", parent ? parent : canvas, Vector2(0.0f), Vector2(400.0f, 100.0f));
        auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
        label->text = text;
        label->fontSize = 40.0f;
        return label;
    }
    // An empty texture name leaves the image without a sprite, which draws as a flat quad with a
    // null texture.
    engine::Image* MakeImage(const std::string& texture, Vector2 at = Vector2(0.0f)) {
        engine::RectTransform* rect = MakeBox("Image", canvas, at, Vector2(200.0f, 200.0f));
        auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
        if (!texture.empty()) {
            // The image is given a raw pointer, so the sprite must stay at one address. Holding it
            // through a unique_ptr keeps it there when the vector grows. The newest sprite is
            // last, which is how tests reach it to set its region.
            sprites.push_back(std::make_unique<engine::Sprite>());
            sprites.back()->SetName(texture);
            sprites.back()->texture = texture;
            image->SetSprite(sprites.back().get());
        }
        return image;
    }
    const engine::Texture* Atlas() const { return &UiQuadCollector::Texts().Atlas().GetTexture(); }
    std::size_t Errors() const { return log.Count(engine::Log::Level::Error); }

    // The screen's centre is (270, 480) and the scale one half, so 400 x 100 units become 200 x 50
    // pixels, starting at 270 - 100 and 480 - 25.
    static constexpr Rect kLabelPixels{170, 455, 200, 50};
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
};

TEST_F(UiQuadCollectorTest, LabelsDrawTheirGlyphsInsideTheirRectangleInTheirRunsColours) {
    engine::Text* label = MakeLabel("He<color=#FF0000>llo</color>");
    label->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
    const std::vector<UiQuad> quads = UiQuadCollector::Collect();
    // Five letters and no quad for the markup. The first two lie outside the tag and take the
    // label's colour; the other three take the tag's red.
    ASSERT_EQ(quads.size(), 5u);
    for (std::size_t i = 0; i < quads.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quads[i].texture, Atlas());
        EXPECT_TRUE(Inside(quads[i].rect, kLabelPixels));
        EXPECT_TRUE(Inside(quads[i].uv, Rect{0, 0, 1, 1}));
        EXPECT_GT(quads[i].rect.width, 0.0f);
        if (i > 0) {
            EXPECT_GT(quads[i].rect.x, quads[i - 1].rect.x);
        }
        EXPECT_EQ(quads[i].color, i < 2 ? label->color : Color(1, 0, 0, 1));
        EXPECT_FALSE(quads[i].clipped);
    }
    // The canvas's half scale: 40 units a letter is 20 pixels; an 'H' stands about 15 of them tall.
    EXPECT_NEAR(quads[0].rect.height, 15.0f, 1.5f);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
}

TEST_F(UiQuadCollectorTest, LabelsFadeWithTheirGroupsAndClipWithTheirMasks) {
    engine::RectTransform* panel = MakeBox("Panel", canvas, Vector2(0.0f), Vector2(300.0f, 300.0f));
    panel->GetGameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    panel->GetGameObject()->AddComponent<engine::RectMask>();
    engine::Text* label = MakeLabel("<color=#00FF0080>Hi</color>", panel);
    // The tag replaces the label's red, green and blue but not its alpha, which still multiplies
    // in.
    label->color = Color(0, 0, 0, 0.8f);
    const std::vector<UiQuad> quads = UiQuadCollector::Collect();
    ASSERT_EQ(quads.size(), 2u);
    for (const UiQuad& q : quads) {
        // Three alphas multiply: the group's 0.5, the label's 0.8 and the tag's hexadecimal 80,
        // which is 128 of 255. The result is about 0.2.
        EXPECT_NEAR(q.color.a, 0.5f * 0.8f * (128.0f / 255.0f), 1e-4f);
        EXPECT_TRUE(q.clipped);
        // The mask's 300 x 300 units are 150 x 150 pixels about the centre (270, 480), hence the
        // corner at (195, 405). The label is wider than that, so its quads need the clip.
        EXPECT_EQ(q.clip, (Rect{195, 405, 150, 150}));
    }
    label->color.a = 0.0f;
    EXPECT_TRUE(UiQuadCollector::Collect().empty()) << "an invisible label costs no quads";
}

TEST_F(UiQuadCollectorTest, LayoutsAreKeptWhileTextSizeAndRectangleStay) {
    engine::Text* label = MakeLabel("Score 10");
    const engine::TextDrawer& texts = UiQuadCollector::Texts();
    const std::vector<UiQuad> first = UiQuadCollector::Collect();
    // Read after the first collection, which has to lay the label out. From here on the count may
    // only rise when something the layout depends on changes.
    const std::size_t made = texts.LayoutsMade();
    UiQuadCollector::Collect();
    EXPECT_EQ(texts.LayoutsMade(), made);

    label->SetColor(Color(1, 0, 0, 1));
    const std::vector<UiQuad> red = UiQuadCollector::Collect();
    EXPECT_EQ(texts.LayoutsMade(), made) << "a new colour needs no new layout";
    ASSERT_EQ(red.size(), first.size());
    EXPECT_EQ(red[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(red[0].rect, first[0].rect);

    // The changes pile up on one label, and each is measured against the count just before it.
    // Exactly one new layout is expected: none would mean a stale picture, more would mean wasted
    // work. Moving the rectangle counts even though its size stays the same.
    struct Change {
        const char* what;
        std::function<void()> apply;
    } const changes[] = {
        {"the text", [&] { label->SetText("Score 11"); }},
        {"the size", [&] { label->fontSize = 48.0f; }},
        {"the alignment", [&] { label->alignment = engine::TextAnchor::MiddleRight; }},
        {"the rectangle", [&] { label->GetRectTransform()->SetAnchoredPosition(Vector2(10.0f, 0.0f)); }},
    };
    for (const Change& c : changes) {
        const std::size_t before = texts.LayoutsMade();
        c.apply();
        UiQuadCollector::Collect();
        EXPECT_EQ(texts.LayoutsMade(), before + 1) << c.what;
    }
}

TEST_F(UiQuadCollectorTest, ALabelsOwnScaleStretchesItsGlyphs) {
    engine::Text* label = MakeLabel("W");
    const std::vector<UiQuad> normal = UiQuadCollector::Collect();
    // The scale is meant to stretch the finished quad. Equal texture coordinates show that no
    // larger letter was put in the atlas for it.
    label->GetTransform()->SetLocalScale(engine::Vector3(2.0f));
    const std::vector<UiQuad> doubled = UiQuadCollector::Collect();
    ASSERT_EQ(normal.size(), 1u);
    ASSERT_EQ(doubled.size(), 1u);
    EXPECT_NEAR(doubled[0].rect.width, 2.0f * normal[0].rect.width, 0.01f);
    EXPECT_NEAR(doubled[0].rect.height, 2.0f * normal[0].rect.height, 0.01f);
    EXPECT_EQ(doubled[0].uv, normal[0].uv) << "the same glyph from the atlas";
}

TEST_F(UiQuadCollectorTest, AMissingFontIsReportedOnceAndDrawsNoText) {
    // Replaces the files of the drawer that the collector holds, so the next collection has to
    // load from paths that do not exist.
    UiQuadCollector::Texts().SetFontFiles("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
    MakeLabel("Hello");
    MakeImage("");
    for (int frame = 0; frame < 3; ++frame) {
        const std::vector<UiQuad> quads = UiQuadCollector::Collect();
        // The one quad is the image's. Its null texture comes from having no sprite, and the label
        // adds nothing.
        ASSERT_EQ(quads.size(), 1u) << "the image still draws";
        EXPECT_EQ(quads[0].texture, nullptr);
    }
    // Three collections, one report: a failed load must not be logged again each frame.
    EXPECT_EQ(Errors(), 1u);
    EXPECT_TRUE(log.Contains("/nonexistent/Regular.ttf"));

    // Without the bold face alone, bold text falls back to the regular one.
    log.Clear();
    UiQuadCollector::Texts().SetFontFiles(engine::TextDrawer::kRegularFontFile, "/nonexistent/Bold.ttf");
    // Five letters and the image. The label has no bold run, yet the missing bold file is still
    // reported, once over both collections.
    EXPECT_EQ(UiQuadCollector::Collect().size(), 6u);
    EXPECT_EQ(UiQuadCollector::Collect().size(), 6u);
    EXPECT_EQ(Errors(), 1u);
    EXPECT_TRUE(log.Contains("/nonexistent/Bold.ttf"));
}

TEST_F(UiQuadCollectorTest, AnAtlasGrowingMidFrameLeavesNoLabelPointingIntoTheSmallerOne) {
    // Created first so that it is already laid out when the large label makes the atlas grow. With
    // a single label the problem could not show.
    MakeLabel("Hello");
    // Large letters that do not fit the first atlas: it grows while this label is laid out.
    engine::Text* big = MakeLabel("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    big->fontSize = 200.0f;
    const int before = UiQuadCollector::Texts().Atlas().Size();
    const std::vector<UiQuad> first = UiQuadCollector::Collect();
    ASSERT_GT(UiQuadCollector::Texts().Atlas().Size(), before);
    const std::vector<UiQuad> settled = UiQuadCollector::Collect();
    ASSERT_EQ(first.size(), settled.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE(i);
        // Texture coordinates are fractions of the atlas size. A glyph at pixel 64 is at 0.125 of
        // an atlas 512 wide but at 0.0625 of one 1024 wide, so coordinates kept from before the
        // growth would differ from those of the settled frame.
        EXPECT_EQ(first[i].uv, settled[i].uv);
    }
}

class SpriteDrawTest : public UiQuadCollectorTest {
protected:
    // Each test process has its own folder: the tests run side by side and rewrite the picture.
    const std::string root = ::testing::TempDir() + "SpriteDrawTest-" + std::to_string(::getpid());

    // A 4 x 2 picture: top row red, green, blue, white; bottom row black, grey, yellow, cyan.
    void SetUp() override {
        std::filesystem::create_directories(root + "/media");
        // Four bytes a pixel, with the bottom row first. The loaded texture counts its rows from
        // the top, so the red pixel that opens the second row here is read back at (0, 0).
        const std::vector<std::uint8_t> bottomUp = {
            0,   0, 0, 255, 128, 128, 128, 255, 255, 255, 0,   255, 0,   255, 255, 255,
            255, 0, 0, 255, 0,   255, 0,   255, 0,   0,   255, 255, 255, 255, 255, 255,
        };
        std::string error;
        ASSERT_TRUE(engine::PngWriter::Write(root + "/media/picture.png", bottomUp, 4, 2, error)) << error;
        // The library gets the temporary folder as its root, so sprite names such as
        // media/picture.png are resolved inside it.
        runtime->AddSystem(std::make_unique<engine::ContentLibrary>(*runtime, root));
    }
    void TearDown() override {
        // With an error code, remove_all does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        UiQuadCollectorTest::TearDown();
    }

    static Color PixelOf(const engine::Texture& texture, int x, int y) {
        // Rows lie one after another at four bytes a pixel: in the 4-wide picture, (1, 1) starts
        // at byte (1 * 4 + 1) * 4 = 20. The cast makes the product be worked out in size_t.
        const std::uint8_t* p = &texture.Pixels()[(static_cast<std::size_t>(y) * texture.Width() + x) * 4];
        return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
    }
};

TEST_F(SpriteDrawTest, ImagesShowTheirSpritesRegionOfAFileReadOnce) {
    engine::Image* whole = MakeImage("media/picture.png", Vector2(-300.0f, 0.0f));
    engine::Image* part = MakeImage("media/picture.png", Vector2(300.0f, 0.0f));
    // This is the sprite of `part`, the image made last. Both images name the same file but have
    // separate sprites, so `whole` keeps the full picture.
    sprites.back()->regionPosition = Vector2(1.0f, 0.0f);  // from the lower-left corner
    sprites.back()->regionSize = Vector2(2.0f, 1.0f);
    const std::vector<UiQuad> quads = UiQuadCollector::Collect();
    ASSERT_EQ(quads.size(), 2u);
    ASSERT_NE(quads[0].texture, nullptr);
    EXPECT_EQ(quads[1].texture, quads[0].texture) << "one texture for the file";
    const engine::Texture& texture = *quads[0].texture;
    ASSERT_EQ(texture.Width(), 4);
    ASSERT_EQ(texture.Height(), 2);
    EXPECT_EQ(PixelOf(texture, 0, 0), Color(1, 0, 0, 1)) << "rows from the top";
    EXPECT_EQ(PixelOf(texture, 1, 1), Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1));
    EXPECT_EQ(quads[0].uv, (Rect{0, 0, 1, 1}));
    // The region counts pixels from the lower left, texture coordinates from the top. In a 4 x 2
    // picture x is 1 / 4 and the width 2 / 4; the region's top edge is at (2 - 0 - 1) / 2 = 0.5
    // and its height 1 / 2.
    EXPECT_EQ(quads[1].uv, (Rect{0.25f, 0.5f, 0.5f, 0.5f})) << "grey and yellow, the bottom row";
    EXPECT_EQ(quads[0].color, whole->color);

    // A fill cuts the picture with the rectangle rather than squeezing it.
    part->fillMethod = engine::Image::FillMethod::Horizontal;
    part->SetFillAmount(0.5f);
    // Half of the region's width of 0.5 is 0.25, and the left edge stays where it was.
    EXPECT_EQ(UiQuadCollector::Collect()[1].uv, (Rect{0.25f, 0.5f, 0.25f, 0.5f}));
    // The fill amount of 0.5 set above still applies; only the direction changes. A vertical fill
    // keeps the bottom, so the region's range 0.5 to 1 shrinks to 0.75 to 1.
    part->fillMethod = engine::Image::FillMethod::Vertical;
    whole->fillMethod = engine::Image::FillMethod::Vertical;
    whole->SetFillAmount(0.5f);
    const std::vector<UiQuad> vertical = UiQuadCollector::Collect();
    EXPECT_EQ(vertical[0].uv, (Rect{0, 0.5f, 1, 0.5f})) << "the bottom half";
    EXPECT_EQ(vertical[1].uv, (Rect{0.25f, 0.75f, 0.5f, 0.25f}));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(SpriteDrawTest, SpritesThatCannotBeShownAreReportedOnceAndDrawFlat) {
    // Three ways to fail: a file that is not there, a path that climbs out of the root, and an
    // unknown icon name. The text looked for differs in each: the full path, the refusal, and some
    // of the icon names that do exist.
    struct Case {
        std::string texture;
        std::string reported;
    } const cases[] = {
        {"media/missing.png", root + "/media/missing.png"},
        {"../outside.png", "'../outside.png' is refused"},
        {"icons:Dragon", "Crumb, Seed, Leaf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texture);
        log.Clear();
        engine::Image* image = MakeImage(c.texture);
        image->color = Color(0, 0, 1, 1);
        for (int frame = 0; frame < 2; ++frame) {
            const std::vector<UiQuad> quads = UiQuadCollector::Collect();
            ASSERT_FALSE(quads.empty());
            // The image of the current case draws last. It falls back to a flat quad in its own
            // colour, and the second frame must do so without a second error.
            EXPECT_EQ(quads.back().texture, nullptr);
            EXPECT_EQ(quads.back().color, Color(0, 0, 1, 1));
        }
        EXPECT_EQ(Errors(), 1u);
        EXPECT_TRUE(log.Contains(c.reported));
        // Switched off so that the next case, which clears the log and makes its own image, does
        // not collect this one again.
        image->GetGameObject()->SetActive(false);
    }
}

TEST_F(SpriteDrawTest, IconSpritesShowTheirIconsSquare) {
    MakeImage("icons:Heart");
    MakeImage("icons:Stone");
    MakeImage("icons:Pebble");
    MakeImage("icons:Coin");
    // Applies to the coin alone, as its sprite was the last one made. The other three show their
    // whole icons.
    sprites.back()->regionSize = Vector2(64.0f);  // the icon's lower-left quarter
    const std::vector<UiQuad> quads = UiQuadCollector::Collect();
    ASSERT_EQ(quads.size(), 4u);
    engine::IconAtlas& icons = UiQuadCollector::Sprites().Icons();
    const engine::Texture* texture = &icons.GetTexture();
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    const Rect heart = *icons.Find("Heart");
    for (const UiQuad& q : quads) EXPECT_EQ(q.texture, texture);
    EXPECT_EQ(quads[0].uv, (Rect{heart.x / w, heart.y / h, heart.width / w, heart.height / h}));
    EXPECT_EQ(quads[1].uv, quads[2].uv) << "Pebble is Stone";
    EXPECT_NE(quads[0].uv, quads[1].uv);
    const Rect coin = *icons.Find("Coin");
    // Icon rectangles count from the top of the atlas, while the region starts at the lower left.
    // The lower 64 rows of an icon 128 high begin 64 rows below its top, hence coin.y + 64.
    EXPECT_EQ(quads[3].uv, (Rect{coin.x / w, (coin.y + 64) / h, 64 / w, 64 / h}));
    // The middle of the heart is red.
    const Color middle = PixelOf(*texture, static_cast<int>(heart.x + heart.width / 2),
                                 static_cast<int>(heart.y + heart.height / 2));
    EXPECT_GT(middle.r, 0.8f);
    EXPECT_LT(middle.g, 0.4f);
    EXPECT_EQ(middle.a, 1.0f);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(UiQuadCollectorTest, SlidersAndButtonsDrawThroughTheirImages) {
    engine::RectTransform* track = MakeBox("Slider", canvas, Vector2(0.0f, 300.0f), Vector2(400.0f, 40.0f));
    track->GetGameObject()->AddComponent<engine::Image>();
    auto* slider = track->GetGameObject()->AddComponent<engine::Slider>();
    engine::Image* fill = MakeFill("Fill", track);
    slider->fillRect = fill->GetRectTransform();
    // The fill rectangle is assigned before the value, and a frame runs before collecting. The
    // fill should then cover a quarter of the track: 50 of its 200 pixels.
    slider->SetValue(0.25f);

    engine::RectTransform* box = MakeBox("Button", canvas, Vector2(0.0f, -300.0f), Vector2(200.0f, 80.0f));
    engine::Image* face = box->GetGameObject()->AddComponent<engine::Image>();
    face->color = Color(0, 1, 0, 1);
    auto* button = box->GetGameObject()->AddComponent<engine::Button>();
    button->SetInteractable(false);
    runtime->Step();

    const std::vector<UiQuad> quads = UiQuadCollector::Collect();
    ASSERT_EQ(quads.size(), 3u);  // track, fill, button
    EXPECT_NEAR(quads[1].rect.width, quads[0].rect.width * 0.25f, 0.01f);
    EXPECT_EQ(quads[1].rect.x, quads[0].rect.x);
    // The button's tint multiplies the image's colour in the quad.
    EXPECT_EQ(quads[2].color, face->color * button->disabledColor);
}

}  // namespace
