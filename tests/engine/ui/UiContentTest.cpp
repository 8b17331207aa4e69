/*
 * Loads the Menu scene from the fixtures folder and checks that its canvas, image, layout, text
 * and slider values reach the live components. One step follows the load before the laid-out sizes
 * are read through paths such as "Canvas/Bar". The scripted click comes last, because it changes
 * the label.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <string>

namespace {

using engine::Vector2;

const std::string kContent =
    (std::filesystem::path(__FILE__).parent_path() / "fixtures" / "content").string();

class UiContentTest : public uitest::UiTest {
protected:
    // The base fixture is built first, so the input, the UI and the 540 x 960 screen are in place
    // before the scene manager.
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, kContent);

    // Takes the start of the path as a root's name and hands the rest to that root's transform:
    // "Canvas/Bar" loses "Canvas/" and "Bar" is looked up. Null when nothing matches.
    engine::GameObject* Find(const std::string& path) const {
        for (engine::GameObject* root : runtime->ActiveScene()->Roots()) {
            if (path == root->Name()) return root;
            const std::string prefix = root->Name() + "/";
            if (path.rfind(prefix, 0) != 0) continue;
            if (engine::Transform* t = root->GetTransform()->Find(path.substr(prefix.size())))
                return t->GetGameObject();
        }
        return nullptr;
    }
};

TEST_F(UiContentTest, AUiSceneReadsAndWorks) {
    const engine::SceneLoadResult result = scenes.LoadSceneFile(kContent + "/scenes/Menu.scene.json");
    ASSERT_TRUE(result.Succeeded()) << (result.errors.empty() ? "" : result.errors.front().message);
    runtime->Step();

    engine::GameObject* bar = Find("Canvas/Bar");
    ASSERT_NE(bar, nullptr);
    auto* canvas = Find("Canvas")->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 2);
    auto* barRect = bar->GetComponent<engine::RectTransform>();
    // The bar ends at 880 + 60 = 940, 20 short of the 960 top edge, so y counts upwards from the
    // bottom.
    uitest::ExpectRect(barRect->ScreenRect(), engine::Rect{20, 880, 500, 60}, "bar along the top");
    auto* barImage = bar->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(barImage->color.a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(barImage->FillAmount(), 0.5f);
    EXPECT_EQ(barImage->fillMethod, engine::Image::FillMethod::Vertical);
    ASSERT_NE(barImage->GetSprite(), nullptr);
    EXPECT_EQ(barImage->GetSprite()->regionSize, Vector2(64, 64));
    EXPECT_FLOAT_EQ(bar->GetComponent<engine::HorizontalLayoutGroup>()->padding.left, 10);

    auto* label = Find("Canvas/Bar/Label")->GetComponent<engine::Text>();
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_NEAR(label->GetRectTransform()->Size().x, 300 + 640 / 3.0f, 1e-3f) << "laid out by the bar";
    auto* volume = Find("Canvas/Bar/Volume")->GetComponent<engine::Slider>();
    EXPECT_FLOAT_EQ(volume->Value(), 10) << "kept inside its range";
    EXPECT_FALSE(volume->IsInteractable());

    // The button's content binding runs on a click.
    const engine::Rect play = Find("Canvas/Bar/Play")->GetComponent<engine::RectTransform>()->ScreenRect();
    // The press falls on the next step and the release on the one after, so two steps make the
    // whole click.
    input.PressAt(Frame(1), play.Center());
    input.ReleaseAt(Frame(2));
    runtime->StepFrames(2);
    EXPECT_EQ(label->PlainText(), "Go");
    EXPECT_TRUE(label->Runs().front().bold);
}

}  // namespace
