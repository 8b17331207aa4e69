#include "app/Application.h"
#include "tests/app/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

using Pixel = apptest::Screenshot::Pixel;

// The fixture scene drawn in a real window (SDL's offscreen driver or Xvfb, Mesa's rasteriser)
// and read back from its screenshot: a ground, three coloured boxes, a swarm of 37 ants, a
// bold-marked label and a bar at 60 %.
class DrawingFixtureTest : public ::testing::Test {
protected:
    fs::path shot = fs::temp_directory_path() / ("antswarm-drawing-" + std::to_string(::getpid()) + ".png");
    apptest::Screenshot image;
    int width = 0, height = 0;

    void SetUp() override {
        LaunchOptions options;
        options.frames = 3;
        options.settingsPath = ":memory:";
        options.sceneFile = std::string(ANTSWARM_APP_FIXTURES) + "/drawing/Drawing.scene.json";
        options.screenshotFile = shot.string();
        ASSERT_EQ(Application(options).Run(), 0);
        if (!fs::exists(shot)) GTEST_SKIP() << "no window could open here, so nothing was drawn";
        ASSERT_TRUE(image.Load(shot.string()));
        width = image.Width();
        height = image.Height();
    }
    void TearDown() override { fs::remove(shot); }

    // Column x, row y from the top, as an image viewer shows the screenshot.
    Pixel At(int x, int y) const { return image.FromTop(x, y); }
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) count += test(At(x, y)) ? 1 : 0;
        }
        return count;
    }
    static bool Dark(Pixel p) { return p.r + p.g + p.b < 200; }
    static bool White(Pixel p) { return p.r > 230 && p.g > 230 && p.b > 230; }
};

TEST_F(DrawingFixtureTest, BoxesAntsLabelAndBarShowWhereTheSceneHasThem) {
    ASSERT_EQ(width, 540);
    ASSERT_EQ(height, 960);

    const Pixel red = At(115, 380), yellow = At(270, 290), blue = At(425, 380), ground = At(270, 800);
    EXPECT_GT(red.r, 170);
    EXPECT_LT(red.g, 90);
    EXPECT_GT(blue.b, 170);
    EXPECT_LT(blue.r, 80);
    EXPECT_GT(yellow.r, 180);
    EXPECT_GT(yellow.g, 160);
    EXPECT_LT(yellow.b, 90);
    EXPECT_GT(ground.g, ground.r);
    EXPECT_GT(ground.g, ground.b);

    // The swarm: plenty of dark ant pixels in its circle, none on the open ground below it.
    EXPECT_GT(Count(100, 450, 440, 750, Dark), 3000);
    EXPECT_EQ(Count(0, 770, 540, 850, Dark), 0);

    // The label's white glyphs sit in its line at the top, and the sky beside it stays clear.
    EXPECT_GT(Count(150, 30, 390, 110, White), 800);
    EXPECT_EQ(Count(0, 30, 120, 110, White), 0);

    // The bar: its fill covers the left 60 % of the inside, its dark back the rest.
    const Pixel fill = At(150, 882), back = At(430, 882);
    EXPECT_GT(fill.r, 190);
    EXPECT_GT(fill.b, 190);
    EXPECT_LT(fill.g, 110);
    EXPECT_TRUE(Dark(back));
}

}  // namespace
