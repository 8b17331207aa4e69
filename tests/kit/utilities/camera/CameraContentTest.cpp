/*
 * Runs the camera components from scene files instead of objects built in code. The fixture
 * installs the UI and scene systems on the runtime; each test then loads a scene and looks objects
 * up by path, and the first two step time to watch the result. A button press drives both the rig
 * and the follower, a flash travels through GlobalCamMan's event, and a cue moves the rig before
 * switching an object on. The screen is sized before the load because the rig frames its start
 * view as it wakes, and that framing depends on the aspect.
 */
#include "tests/kit/utilities/camera/CameraTest.h"

#include "engine/core/LogCapture.h"
#include "engine/render/Mesh.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "kit/utilities/camera/CameraViewCue.h"
#include "kit/utilities/camera/GlobalCamMan.h"
#include "kit/utilities/camera/TargetCamera.h"
#include "kit/utilities/camera/ZFieldOfView.h"

#include <filesystem>
#include <string>

namespace cameratest {
namespace {

using ZUtilities::GlobalCamMan;

// Taken from the path this source was compiled under, so the fixtures directory has to stay beside
// it.
const std::string kContent =
    (std::filesystem::path(__FILE__).parent_path() / "fixtures" / "content").string();

class CameraContentTest : public CameraTest {
protected:
    // These members initialise right after the base class, so the runtime has to exist by then;
    // one made in SetUp would come too late.
    engine::UiSystem& ui = engine::UiSystem::Install(*runtime);
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, kContent);

    // Splits at the first slash: "Views/Boss" picks the root Views and asks its transform for
    // Boss, while a path without a slash means the root itself. The first root with a matching
    // name decides, so a miss below it gives null without trying a later root of that name.
    template <class T>
    T* Find(const std::string& path) const {
        for (engine::GameObject* root : runtime->ActiveScene()->Roots()) {
            const std::size_t slash = path.find('/');
            if (root->Name() != path.substr(0, slash)) continue;
            engine::Transform* found = slash == std::string::npos
                                           ? root->GetTransform()
                                           : root->GetTransform()->Find(path.substr(slash + 1));
            return found != nullptr ? found->GetGameObject()->GetComponent<T>() : nullptr;
        }
        return nullptr;
    }
};

TEST_F(CameraContentTest, ASceneSetsUpTheRigViewsFollowerAndFan) {
    engine::Screen::SetSize(1080, 1920);
    const engine::SceneLoadResult result = scenes.LoadSceneFile(kContent + "/scenes/Camera.scene.json");
    ASSERT_TRUE(result.Succeeded()) << (result.errors.empty() ? "" : result.errors.front().message);

    auto* rig = Find<ZCamera>("Main Camera");
    auto* boss = Find<ZCameraView>("Views/Boss");
    auto* follower = Find<ZUtilities::TargetCamera>("Follow Camera");
    auto* fan = Find<ZUtilities::ZFieldOfView>("Fan");
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(follower, nullptr);
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(boss->distanceFromCam, 4.0f);
    EXPECT_EQ(fan->detectables, 16u);

    // The start view, kept at its top on a portrait screen, was framed when the rig woke.
    ExpectNear(PositionOf(rig), Vector3(0.0f, -3.888889f, 15.396007f));
    EXPECT_EQ(rig->NormalPos(), PositionOf(rig));
    EXPECT_EQ(GlobalCamMan::OnFlash->ListenerCount(), 1u);

    GlobalCamMan::Flash(ZUtilities::FlashData{engine::Color::white, 1.0f, 0.5f, 0.0f, 0.0f});
    EXPECT_TRUE(rig->flasher->GetGameObject()->ActiveSelf());

    Find<engine::Button>("UI/Boss Button")->Press();
    // The framing distance is the same 15.396007 as for the start view, but it now runs along x
    // from 20.
    ExpectNear(PositionOf(rig), Vector3(20.0f + 15.396007f, 0.0f, 0.0f));
    EXPECT_TRUE(follower->IsGettingInPlace());
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(follower->isTracking);
    ExpectNear(follower->GetTransform()->Position(), Vector3(1.0f, 8.0f, -4.0f));
    EXPECT_FALSE(rig->flasher->GetGameObject()->ActiveSelf());
    EXPECT_EQ(fan->FovMesh()->positions.size(), 8u);
}

// A level's camera move: framed from the start view, the cue waits its delay, moves the rig onto
// its view over its duration and then raises its hook.
TEST_F(CameraContentTest, ACueMovesTheRigOntoItsViewAndSaysWhenItIsThere) {
    engine::Screen::SetSize(1080, 1920);
    const engine::SceneLoadResult result = scenes.LoadSceneFile(kContent + "/scenes/CameraCue.scene.json");
    ASSERT_TRUE(result.Succeeded()) << (result.errors.empty() ? "" : result.errors.front().message);
    auto* rig = Find<ZCamera>("Main Camera");
    ASSERT_NE(rig, nullptr);
    const Vector3 start = PositionOf(rig);
    const Vector3 boss(20.0f + 15.396007f, 0.0f, 0.0f);

    // The three checks bracket the cue: still at 0.4 s, under way at 0.8 s, arrived by 1.2 s. A
    // delay or duration changed in the scene has to stay within these marks.
    runtime->StepSeconds(0.4);
    ExpectNear(PositionOf(rig), start);
    runtime->StepSeconds(0.4);
    EXPECT_GT(PositionOf(rig).x, start.x);
    EXPECT_FALSE(Find<engine::Transform>("Views/Lost")->GetGameObject()->ActiveSelf());
    runtime->StepSeconds(0.4);
    ExpectNear(PositionOf(rig), boss);
    EXPECT_TRUE(Find<engine::Transform>("Views/Lost")->GetGameObject()->ActiveSelf());
}

// A cue without a view says so and moves nothing.
TEST_F(CameraContentTest, ACueWithoutAViewSaysSo) {
    engine::Screen::SetSize(1080, 1920);
    ASSERT_TRUE(scenes.LoadSceneFile(kContent + "/scenes/CameraCue.scene.json").Succeeded());
    // Hides the fixture's inherited log, so the check below reads this capture.
    engine::LogCapture log;
    Find<ZUtilities::CameraViewCue>("Views/Nowhere")->Play();
    EXPECT_TRUE(log.Contains("CameraViewCue on 'Nowhere' has no view to frame."));
}

}  // namespace
}  // namespace cameratest
