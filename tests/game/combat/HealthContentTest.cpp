/*
 * Loads a scene from the content folder and checks that a Healthy, its bar and a third object
 * react to each other as the content wires them. The stored health is written before the load, so
 * the Healthy starts from it and not from its full health.
 */
#include "game/combat/Healthbar.h"
#include "game/combat/Healthy.h"

#include "engine/core/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

#include "tests/support/RuntimeTest.h"

#include <filesystem>
#include <string>

namespace {

const std::string kContent =
    (std::filesystem::path(__FILE__).parent_path() / "fixtures" / "content").string();

class HealthContentTest : public testsupport::RuntimeTest {
protected:
    engine::UiSystem& ui = engine::UiSystem::Install(*runtime);
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, kContent);
};

TEST_F(HealthContentTest, ASceneHealthyDrivesItsBarAndHooks) {
    engine::Settings::SetInt("boss_health", 30);
    const engine::SceneLoadResult result = scenes.LoadSceneFile(kContent + "/scenes/Health.scene.json");
    ASSERT_TRUE(result.Succeeded()) << (result.errors.empty() ? "" : result.errors.front().message);
    runtime->Step();
    const auto& roots = result.scene->Roots();
    ASSERT_EQ(roots.size(), 3u);
    auto* healthy = roots[0]->GetComponent<Healthy>();
    auto* bar = roots[1]->GetComponent<Healthbar>();
    ASSERT_NE(healthy, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(healthy->CurHealth(), 30);
    EXPECT_EQ(bar->MaxHealth(), 40);
    // 30 of 40 is 0.75.
    EXPECT_FLOAT_EQ(bar->bar->Value(), 0.75f);

    healthy->TakeDamage(10);
    // The hit is stored within the call: 30 - 10 leaves 20, which is also the 0.5 the bar now
    // eases to.
    EXPECT_EQ(engine::Settings::GetInt("boss_health", -1), 20);
    EXPECT_TRUE(bar->IsShown());
    runtime->StepSeconds(0.25);  // halfway through a linear trailing ease from 0.75 to 0.5
    EXPECT_NEAR(bar->CurCatcherPercent(), 0.625f, 0.02f);

    // 25 is more than the 20 left, so this hit kills. The third root is switched off within the
    // call, while the bar is given 0.6 s to go.
    healthy->TakeDamage(25);
    EXPECT_FALSE(roots[2]->ActiveSelf());
    runtime->StepSeconds(0.6);
    EXPECT_FALSE(bar->IsShown());
}

}  // namespace
