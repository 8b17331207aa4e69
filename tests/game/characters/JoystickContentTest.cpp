/*
 * Loads a joystick from a scene file instead of building it in code, then steers it with a
 * scripted touch. It shows that the scene's references and settings reach the component: the base
 * appears at the expected size, and the reported direction matches a stick limit worked out from
 * those settings.
 */
#include "game/characters/Joystick.h"

#include "tests/support/RuntimeTest.h"

#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::Vector2;
using engine::Vector3;

// Built from the path of this source file, so the fixtures folder has to stay beside it.
const std::string kContent =
    (std::filesystem::path(__FILE__).parent_path() / "fixtures" / "content").string();

class JoystickContentTest : public testsupport::RuntimeTest {
protected:
    engine::ScriptedInput& input = engine::ScriptedInput::Install(*runtime);
    engine::UiSystem& ui = engine::UiSystem::Install(*runtime);
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, kContent);
    std::vector<Vector3> reports;  // outlives the scene: shutting down mid-press reports zero
};

TEST_F(JoystickContentTest, ASceneJoystickIsWiredAndSteers) {
    // The joystick takes its size from the screen, so the size is set before the scene is loaded
    // and stepped.
    engine::Screen::SetSize(1080, 1920);
    const engine::SceneLoadResult result = scenes.LoadSceneFile(kContent + "/scenes/Joystick.scene.json");
    // The message is read only if there is an error, since front() on an empty list is undefined.
    ASSERT_TRUE(result.Succeeded()) << (result.errors.empty() ? "" : result.errors.front().message);
    engine::GameObject* canvas = result.scene->Roots().front();
    auto* joystick = canvas->GetComponent<ZUtilities::Joystick>();
    ASSERT_NE(joystick, nullptr);
    joystick->OnValueChange.AddListener([&](const Vector3& v) { reports.push_back(v); });

    // Base 540 px, stick 135 px: the stick goes 202.5 px to the rims' touch plus 135 px beyond.
    const int frame = static_cast<int>(engine::Time::FrameCount());
    input.PressAt(frame + 1, Vector2(500, 900));
    // Half of the 337.5 px limit to the left, which gives -168.75 / 337.5 = -0.5.
    input.MoveAt(frame + 2, Vector2(500 - 168.75f, 900));
    runtime->StepFrames(2);
    EXPECT_FLOAT_EQ(joystick->StickMaxDistance(), 337.5f);
    auto* base = canvas->GetTransform()->Find("Base")->GetGameObject();
    EXPECT_TRUE(base->ActiveSelf());
    EXPECT_EQ(base->GetComponent<engine::RectTransform>()->SizeDelta(), Vector2(540.0f));
    // The press frame reports nothing, so the single entry comes from the move.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports.back().x, -0.5f, 1e-5f);
    EXPECT_NEAR(reports.back().y, 0.0f, 1e-5f);
}

}  // namespace
