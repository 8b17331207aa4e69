/*
 * Checks the static events through which any code can ask the camera rigs for a view change, a
 * shake or a flash. A waking rig initialises GlobalCamMan and subscribes; a request then reaches
 * each subscribed rig, and a destroyed rig drops out. The events are static but belong to one run:
 * destroying the runtime clears them, and the next rig makes them anew.
 */
#include "tests/kit/utilities/camera/CameraTest.h"

#include "kit/utilities/camera/FlashData.h"
#include "kit/utilities/camera/GlobalCamMan.h"

namespace cameratest {
namespace {

using ZUtilities::FlashData;
using ZUtilities::GlobalCamMan;

class GlobalCamManTest : public CameraTest {
protected:
    // On 16:9 a 10 by 10 view is framed by its height, which gives the distance 5 / tan 30 =
    // 8.660254 expected below.
    void SetUp() override { engine::Screen::SetSize(1920, 1080); }

    int reached = 0;
    engine::Callback<> countReached = [this] { ++reached; };
};

// A request that no rig takes is dropped together with its callback, so a caller can't count on
// being called back. This holds both before the events exist and when they exist without
// listeners.
TEST_F(GlobalCamManTest, RequestsBeforeAnyRigDoNothing) {
    EXPECT_FALSE(GlobalCamMan::initialized);
    ZCameraView* view = MakeView("View", Vector3(0.0f), 10, 10);
    GlobalCamMan::ChangeView(view, 0.0f, 0.0f, countReached);
    GlobalCamMan::Shake(1.0f, 1.0f);
    GlobalCamMan::Flash(FlashData{});
    EXPECT_EQ(reached, 0);

    GlobalCamMan::Initialize();
    ZUtilities::CamShakeEvent* shake = GlobalCamMan::OnShake.get();
    // A second call has to keep the same event objects, since replacing them would lose the rigs
    // already subscribed.
    GlobalCamMan::Initialize();
    EXPECT_EQ(GlobalCamMan::OnShake.get(), shake) << "made once per run";
    GlobalCamMan::ChangeView(view, 0.0f, 0.0f, countReached);
    EXPECT_EQ(reached, 0) << "no rig listening";
}

TEST_F(GlobalCamManTest, EveryRigHearsEveryRequest) {
    ZCameraView* view = MakeView("View", Vector3(0.0f), 10, 10);
    engine::Image* overlay = MakeOverlay();
    ZCamera* first = MakeRig(Vector3(0, 0, 30), Adaption::Pos, nullptr, overlay, "First");
    ZCamera* second = MakeRig(Vector3(5, 0, 30), Adaption::Pos, nullptr, nullptr, "Second");
    ASSERT_TRUE(GlobalCamMan::initialized);

    GlobalCamMan::ChangeView(view, 0.0f, 0.0f, countReached);
    // The callback runs for each rig that arrives, so a caller with two rigs hears two reports.
    // With no delay and no duration both come before ChangeView returns.
    EXPECT_EQ(reached, 2) << "once per rig";
    ExpectNear(PositionOf(first), Vector3(0, 0, 8.660254f));
    ExpectNear(PositionOf(second), Vector3(0, 0, 8.660254f));

    GlobalCamMan::Shake(0.5f, 1.0f);
    EXPECT_TRUE(first->IsShaking());
    EXPECT_TRUE(second->IsShaking());

    // The second rig has no overlay, and that must not keep the first from flashing. The one
    // second fade in leaves the flash running when it is checked.
    GlobalCamMan::Flash(FlashData{engine::Color::white, 1.0f, 1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(first->IsFlashing());
    EXPECT_TRUE(overlay->GetGameObject()->ActiveSelf());
}

TEST_F(GlobalCamManTest, ADestroyedRigIsNeverCalledAgain) {
    ZCameraView* view = MakeView("View", Vector3(0.0f), 10, 10);
    ZCamera* kept = MakeRig(Vector3(0, 0, 30), Adaption::Pos, nullptr, nullptr, "Kept");
    ZCamera* gone = MakeRig(Vector3(5, 0, 30), Adaption::Pos, nullptr, nullptr, "Gone");
    ZCamera* stripped = MakeRig(Vector3(9, 0, 30), Adaption::Pos, nullptr, nullptr, "Stripped");
    engine::GameObject* strippedObject = stripped->GetGameObject();
    EXPECT_EQ(GlobalCamMan::OnChangeView->ListenerCount(), 3u);

    runtime->Destroy(gone->GetGameObject());
    runtime->Destroy(stripped);  // the rig alone; its camera object stays
    // The listener counts are read after a frame has passed, with both ways of losing a rig in
    // play: its whole object destroyed, or the component alone.
    runtime->Step();
    EXPECT_EQ(GlobalCamMan::OnChangeView->ListenerCount(), 1u);
    EXPECT_EQ(GlobalCamMan::OnShake->ListenerCount(), 1u);
    EXPECT_EQ(GlobalCamMan::OnFlash->ListenerCount(), 1u);

    GlobalCamMan::ChangeView(view, 0.0f, 0.0f, countReached);
    EXPECT_EQ(reached, 1);
    ExpectNear(PositionOf(kept), Vector3(0, 0, 8.660254f));
    GlobalCamMan::Shake(1.0f, 1.0f);
    EXPECT_TRUE(kept->IsShaking());
    // Exact equality, because neither the view change nor the shake may touch this transform.
    EXPECT_EQ(strippedObject->GetTransform()->Position(), Vector3(9, 0, 30))
        << "not moved by a destroyed rig";
}

TEST_F(GlobalCamManTest, ShutdownForgetsTheEventsAndTheirRigs) {
    MakeRig(Vector3(0.0f));
    ASSERT_TRUE(GlobalCamMan::initialized);
    // Ends the run while the test goes on. The events become null, so they can't be read through
    // again until something initialises them.
    runtime = nullptr;
    EXPECT_FALSE(GlobalCamMan::initialized);
    EXPECT_EQ(GlobalCamMan::OnChangeView, nullptr);
    EXPECT_EQ(GlobalCamMan::OnShake, nullptr);
    EXPECT_EQ(GlobalCamMan::OnFlash, nullptr);

    runtime = std::make_unique<engine::Runtime>();
    ZCamera* rig = MakeRig(Vector3(0.0f));
    ASSERT_TRUE(GlobalCamMan::initialized);
    // One listener, not two: the rig of the first run is gone from the new event.
    EXPECT_EQ(GlobalCamMan::OnShake->ListenerCount(), 1u);
    GlobalCamMan::Shake(1.0f, 1.0f);
    EXPECT_TRUE(rig->IsShaking());
}

}  // namespace
}  // namespace cameratest
