#include "app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/Highlighter.h"
#include "game/tutorial/TutorialCycle.h"
#include "tests/app/Screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

// Level 1 drawn in a real window (SDL's offscreen driver or Xvfb, Mesa's rasteriser) and read back
// from its screenshot: the tutorial's highlight ring over the lying ant it points at, and the
// menu's skin pages after a swipe.
namespace {

namespace fs = std::filesystem;

using Pixel = apptest::Screenshot::Pixel;

class TutorialAndMenuScreenTest : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("antswarm-screens-" + std::to_string(::getpid()));
    fs::path shot = folder / "shot.png";
    apptest::Screenshot image;
    int width = 0, height = 0;

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    // Plays level 1 from an empty store for `frames` frames with `script`; false when no window
    // could open (nothing was drawn).
    bool Draw(const std::string& script, int frames, const std::function<void(engine::Runtime&)>& onFrame) {
        LaunchOptions options;
        options.frames = frames;
        options.scene = "Level1";
        options.settingsPath = (folder / "settings.db").string();
        options.contentDir = ANTSWARM_SHIPPED_CONTENT;
        options.inputFile = (folder / "input.json").string();
        options.screenshotFile = shot.string();
        std::ofstream(options.inputFile) << script;
        Application game(options);
        game.onFrame = onFrame;
        EXPECT_EQ(game.Run(), 0);
        if (!fs::exists(shot)) return false;
        const bool read = image.Load(shot.string());
        width = image.Width();
        height = image.Height();
        return read;
    }

    // At screen pixel (x, y), y up as the UI counts.
    Pixel At(int x, int y) const { return image.FromBottom(x, y); }
    template <class Test>
    int CountIn(const engine::Rect& rect, Test test) const {
        int count = 0;
        for (int y = std::max(0, int(rect.y)); y < std::min(height, int(rect.y + rect.height)); ++y) {
            for (int x = std::max(0, int(rect.x)); x < std::min(width, int(rect.x + rect.width)); ++x)
                count += test(At(x, y)) ? 1 : 0;
        }
        return count;
    }
    static engine::GameObject* Named(engine::Runtime& runtime, const std::string& name,
                                     const std::string& parent) {
        for (engine::RectTransform* rect : runtime.FindAll<engine::RectTransform>(true)) {
            engine::Transform* up = rect->GetTransform()->Parent();
            if (rect->GetGameObject()->Name() == name && up != nullptr &&
                up->GetGameObject()->Name() == parent)
                return rect->GetGameObject();
        }
        return nullptr;
    }
};

// The ring's yellow at full strength: the dimming background lies under it, not over it.
bool RingYellow(Pixel p) { return p.r > 235 && p.g > 195 && p.b < 130; }

TEST_F(TutorialAndMenuScreenTest, TheHighlightRingStandsOverTheLyingAntUndimmed) {
    // A first drag moves the tutorial on from the drag step to the lying ants.
    const std::string script = R"({"events": [
        {"frame": 20, "action": "press", "atNormalized": [0.5, 0.3]},
        {"frame": 22, "action": "move", "atNormalized": [0.5, 0.32]},
        {"frame": 24, "action": "release"}]})";
    engine::Rect ring{};
    int step = -1;
    bool lifted = false;
    const bool drawn = Draw(script, 110, [&](engine::Runtime& runtime) {
        if (auto* cycle = runtime.FindFirst<TutorialCycle>()) step = cycle->curStepIndex;
        if (engine::GameObject* marker = Named(runtime, "Ants", "Markers")) {
            ring = marker->GetComponent<engine::RectTransform>()->ScreenRect();
            if (Highlighter* highlighter = Highlighter::Instance.Get())
                lifted = highlighter->LiftCanvasOf(*marker) != nullptr;
        }
    });
    if (!drawn) GTEST_SKIP() << "no window could open here, so nothing was drawn";
    EXPECT_EQ(step, 1);
    EXPECT_TRUE(lifted);
    ASSERT_GT(ring.width, 0.0f);
    // The ring's band runs round the marker; its middle is the ant, not yellow.
    EXPECT_GT(CountIn(ring, RingYellow), 300) << "ring at " << ring.x << ", " << ring.y;
    const engine::Rect middle{ring.x + ring.width * 0.4f, ring.y + ring.height * 0.4f, ring.width * 0.2f,
                              ring.height * 0.2f};
    EXPECT_EQ(CountIn(middle, RingYellow), 0);
    // Elsewhere the screen is dimmed: no pixel of the ground is as bright as the ring.
    EXPECT_EQ(CountIn(engine::Rect{0, 0, float(width), ring.y - 60.0f}, RingYellow), 0);
}

TEST_F(TutorialAndMenuScreenTest, TheMenuPagesSwipeToTheNextSkin) {
    // The menu button in the top right corner, then a swipe right to left across the pages.
    const std::string script = R"({"pointer": "mouse", "events": [
        {"frame": 20, "action": "press", "atNormalized": [0.93, 0.955]},
        {"frame": 22, "action": "release"},
        {"frame": 50, "action": "drag", "fromNormalized": [0.75, 0.5], "toNormalized": [0.35, 0.5], "frames": 10}]})";
    engine::Rect preview{};
    const bool drawn = Draw(script, 110, [&](engine::Runtime& runtime) {
        if (engine::GameObject* ant = Named(runtime, "Ant", "Page 1"))
            preview = ant->GetComponent<engine::RectTransform>()->ScreenRect();
    });
    if (!drawn) GTEST_SKIP() << "no window could open here, so nothing was drawn";
    ASSERT_GT(preview.width, 0.0f);
    // The second page (Ember, a red ant) stands in the middle of the screen.
    EXPECT_NEAR(preview.x + preview.width / 2, width / 2.0f, 2.0f);
    const auto red = [](Pixel p) { return p.r > 80 && p.r > 2 * p.g + 30 && p.r > 2 * p.b + 30; };
    EXPECT_GT(CountIn(preview, red), 500);
    // And the first page's plain brown ant is out of the view.
    const auto dark = [](Pixel p) { return p.r > 15 && p.r < 70 && p.r < 2 * p.g + 10; };
    EXPECT_LT(CountIn(preview, dark), CountIn(preview, red) / 4);
}

}  // namespace
