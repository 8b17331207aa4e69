/*
 * Loads a scene from JSON on disk and checks that the loading screen, fader and safe area
 * components receive their fields: object paths become references, a hex text becomes a colour,
 * and numbers and flags are copied over. The fixture writes a small content folder, and the test
 * sets the screen, installs a SceneManager on that folder, loads the scene and then finds each
 * component by type.
 */
#include "app/LoadingScreenTransition.h"
#include "app/SafeAreaManager.h"
#include "app/ScreenFader.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/RuntimeTest.h"
#include "ui/visibility/ZUIElementBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using VEzidudEdevIro::SceneManagement::LoadingScreenTransition;
using ZUtilities::SafeAreaManager;
using ZUtilities::ScreenFader;

// A loading screen that content can name.
class ContentLoadingScreen : public ZUIElementBase {
public:
    // Initialised with the program's other statics, so the type is registered before any test
    // loads a scene that names it.
    static const engine::TypeInfo& typeInfo;
    // Both ways of changing visibility act at once, in keeping with the zero showing and hiding
    // times below.
    void ChangeVisibility(bool visible) override { Visible = visible; }
    void ChangeVisibilityImmediate(bool visible) override { Visible = visible; }
    float GetAllShowingTime() const override { return 0.0f; }
    float GetAllHidingTime() const override { return 0.0f; }
};
// The text must match the "type" used in kScene, since that is how the loader finds the class.
const engine::TypeInfo& ContentLoadingScreen::typeInfo =
    engine::Reflect<ContentLoadingScreen>("ContentLoadingScreen").Base<ZUIElementBase>();

// The screen components as a managers group would carry them.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Canvas",
    "components": [ { "type": "Canvas" },
                    { "type": "SafeAreaManager", "safeAreaTransforms": ["Canvas/Safe"], "fakeNotchSize": 0.1 } ],
    "children": [
      { "name": "Safe", "components": [ { "type": "RectTransform" } ] },
      { "name": "LoadingScreen", "components": [ { "type": "ContentLoadingScreen" } ],
        "children": [ { "name": "Bar", "components": [ { "type": "Image" } ] } ] },
      { "name": "Fade", "components": [ { "type": "Image" } ] } ] },
  { "name": "Managers",
    "components": [
      { "type": "LoadingScreenTransition", "loadingScreenUIEG": "Canvas/LoadingScreen",
        "progressBar": "Canvas/LoadingScreen/Bar", "smoothBar": false },
      { "type": "ScreenFader", "faderIMG": "Canvas/Fade", "faderColor": "#FF000080" } ] } ] })";

class SceneTransitionsContentTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        // One folder per process and test, since test runs may overlap.
        root = std::filesystem::temp_directory_path() /
               ("scene-transitions-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Creates the root folder too, so both files below have a place to go. The build list
        // names the scene "Ui", and its file is that name with ".scene.json" added.
        std::filesystem::create_directories(root / "scenes");
        std::ofstream(root / "build.json") << R"({ "scenes": ["Ui"] })";
        std::ofstream(root / "scenes" / "Ui.scene.json") << kScene;
    }
    void TearDown() override {
        // The base class winds down first, so the content folder stays in place until that is
        // done.
        RuntimeTest::TearDown();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
};

TEST_F(SceneTransitionsContentTest, TheScreenComponentsReadTheirSettings) {
    // Set before the load, because the safe area is fitted as the scene wakes and later changes
    // would not reach the anchors.
    engine::Screen::SetSize(1000, 2000);
    engine::Screen::SetSafeArea({0, 100, 1000, 1800});
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, root.string());
    const engine::SceneLoadResult result = scenes.LoadScene("Ui");
    // The message is built only on failure, and it counts on a failed load carrying at least one
    // error. The test stops here because nothing below makes sense without the scene.
    ASSERT_TRUE(result.Succeeded()) << result.errors.front().ToString();

    auto* transition = runtime->FindFirst<LoadingScreenTransition>();
    auto* group = runtime->FindFirst<ContentLoadingScreen>();
    ASSERT_NE(transition, nullptr);
    // The setting is a path to an object, yet the reference holds the component on it, so it is
    // compared with the component found by type.
    EXPECT_EQ(transition->loadingScreenUIEG.Get(), group);
    ASSERT_TRUE(transition->progressBar);
    EXPECT_EQ(transition->progressBar->GetGameObject()->Name(), "Bar");
    EXPECT_FALSE(transition->smoothBar);

    auto* fader = runtime->FindFirst<ScreenFader>();
    ASSERT_NE(fader, nullptr);
    ASSERT_TRUE(fader->faderIMG);
    EXPECT_EQ(fader->faderIMG->GetGameObject()->Name(), "Fade");
    EXPECT_FLOAT_EQ(fader->faderColor.r, 1.0f);
    // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(fader->faderColor.a, 128.0f / 255.0f, 1e-3f);

    auto* safeArea = runtime->FindFirst<SafeAreaManager>();
    ASSERT_NE(safeArea, nullptr);
    ASSERT_EQ(safeArea->safeAreaTransforms.size(), 1u);
    EXPECT_FLOAT_EQ(safeArea->fakeNotchSize, 0.1f);
    // The area gives 100 / 2000 = 0.05 and (100 + 1800) / 2000 = 0.95. The fakeNotchSize of 0.1 is
    // read but does not shift these anchors.
    EXPECT_NEAR(safeArea->safeAreaTransforms[0]->AnchorMin().y, 0.05f, 1e-5f);
    EXPECT_NEAR(safeArea->safeAreaTransforms[0]->AnchorMax().y, 0.95f, 1e-5f);
}

}  // namespace
