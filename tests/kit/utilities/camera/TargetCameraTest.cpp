/*
 * Checks how TargetCamera keeps its place at the target's position plus an offset. It can follow
 * rigidly, follow at a limited speed, or glide into place first and then start tracking; with a
 * framed view it takes the offset from that view instead of its own setting. The camera moves
 * after other components have updated, so a target moved in the same frame is already matched.
 * Most tests take one Step before acting, which lets the camera start with the fields MakeCamera
 * assigned.
 */
#include "kit/utilities/camera/TargetCamera.h"

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/math/Rotations.h"
#include "engine/math/Vectors.h"
#include "kit/utilities/camera/ZCamera.h"
#include "kit/utilities/camera/ZCameraView.h"
#include "tests/support/RuntimeTest.h"

namespace {

using engine::Vector3;
using ZUtilities::TargetCamera;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Frames of 0.02 seconds.
class TargetCameraTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override {
        // The old runtime goes before the new one is built. Assigning make_unique directly would
        // construct the second while the first still exists.
        runtime = nullptr;
        engine::RuntimeSettings settings;
        settings.frameSeconds = 0.02;
        runtime = std::make_unique<engine::Runtime>(settings);
        leader = Make("Leader")->GetTransform();
        leader->SetPosition(Vector3(1.0f, 0.0f, 2.0f));
    }

    // The fields are assigned after the component is added, so a test has to Step before it relies
    // on the starting pose. The leader stands at (1, 0, 2), which makes the camera's place (1, 8,
    // -4).
    TargetCamera* MakeCamera(const Vector3& position, float followSpeed, bool tracking = true) {
        engine::GameObject* object = Make("Camera");
        object->GetTransform()->SetPosition(position);
        auto* camera = object->AddComponent<TargetCamera>();
        camera->target = leader;
        camera->offset = kOffset;
        camera->followSpeed = followSpeed;
        camera->isTracking = tracking;
        return camera;
    }

    static Vector3 PositionOf(const TargetCamera* camera) { return camera->GetTransform()->Position(); }
    // The leader is followed by something that moves each frame: the camera runs after it.
    class Mover : public engine::Component {
    public:
        Vector3 velocity{0.0f};
        // Moves in Update on purpose: rigid following is exact only if the camera reads the leader
        // after this has run.
        void Update() override { GetTransform()->Translate(velocity * engine::Time::DeltaTime()); }
    };

    const Vector3 kOffset{0.0f, 8.0f, -6.0f};
    engine::Transform* leader = nullptr;
};

TEST_F(TargetCameraTest, StartsAtItsPlaceLookingAtTheTarget) {
    TargetCamera* camera = MakeCamera(Vector3(50.0f), 0.0f);
    runtime->Step();
    ExpectNear(PositionOf(camera), leader->Position() + kOffset);
    // Looking back along the offset of length 10 gives the direction (0, -0.8, 0.6).
    ExpectNear(camera->GetTransform()->Forward(), engine::Vectors::Normalize(-kOffset));
}

TEST_F(TargetCameraTest, RigidFollowingIsExactAfterEveryFrame) {
    // A follow speed of 0 means no limit, not standing still. The leader moves (0.06, 0, -0.02)
    // per frame and the camera may not lag behind by even one of these steps.
    auto* mover = leader->GetGameObject()->AddComponent<Mover>();
    mover->velocity = Vector3(3.0f, 0.0f, -1.0f);
    TargetCamera* camera = MakeCamera(Vector3(0.0f), 0.0f);
    runtime->Step();
    const engine::Quaternion rotation = camera->GetTransform()->Rotation();
    for (int frame = 0; frame < 5; ++frame) {
        runtime->Step();
        ExpectNear(PositionOf(camera), leader->Position() + kOffset);
    }
    EXPECT_EQ(camera->GetTransform()->Rotation(), rotation) << "tracking never turns the camera";
}

TEST_F(TargetCameraTest, LimitedSpeedMovesAtMostSpeedTimesFrameTimeAndStopsOnThePlace) {
    TargetCamera* camera = MakeCamera(Vector3(0.0f), 5.0f, false);
    runtime->Step();
    const Vector3 place = leader->Position() + kOffset;
    // The start is 9.55 from the place and a frame covers 5 * 0.02 = 0.1, so the camera takes 95
    // full steps and a last one of 0.05. The uneven distance makes the final step a short one,
    // where an unclamped move would overshoot.
    const Vector3 start = Vector3(10.0f, 8.0f, -4.0f) + Vector3(0.55f, 0.0f, 0.0f);
    camera->GetTransform()->SetPosition(start);
    camera->StartTracking();
    float previous = engine::Vectors::Distance(start, place);
    // Ends when the distance is exactly zero; the 200 frames are a bound for a camera that never
    // lands.
    for (int frame = 0; frame < 200 && previous > 0.0f; ++frame) {
        runtime->Step();
        const float left = engine::Vectors::Distance(PositionOf(camera), place);
        EXPECT_NEAR(previous - left, std::min(0.1f, previous), 1e-4f) << "frame " << frame;
        previous = left;
    }
    EXPECT_EQ(PositionOf(camera), place) << "lands exactly, without overshooting";
    runtime->StepFrames(3);
    EXPECT_EQ(PositionOf(camera), place);
}

TEST_F(TargetCameraTest, StoppedTrackingLeavesTheCameraAlone) {
    TargetCamera* camera = MakeCamera(Vector3(0.0f), 0.0f);
    runtime->Step();
    camera->StopTracking();
    leader->SetPosition(Vector3(20.0f));
    runtime->Step();
    ExpectNear(PositionOf(camera), Vector3(1.0f, 0.0f, 2.0f) + kOffset);
}

TEST_F(TargetCameraTest, AZeroGlidePlacesAtOnceAndStartsTracking) {
    TargetCamera* camera = MakeCamera(Vector3(30.0f, 0.0f, 0.0f), 0.0f, false);
    runtime->Step();
    // Placing, turning and the switch to tracking all happen inside this call, so the checks need
    // no Step.
    camera->GetInPlaceForTracking(0.0f);
    EXPECT_TRUE(camera->isTracking);
    EXPECT_FALSE(camera->IsGettingInPlace());
    ExpectNear(PositionOf(camera), leader->Position() + kOffset);
    ExpectNear(camera->GetTransform()->Forward(), engine::Vectors::Normalize(-kOffset));
}

TEST_F(TargetCameraTest, AGlideEasesIntoThePoseThenTracks) {
    TargetCamera* camera = MakeCamera(Vector3(30.0f, 0.0f, 0.0f), 0.0f, false);
    runtime->Step();
    const Vector3 start = PositionOf(camera);
    camera->GetInPlaceForTracking(1.0f);
    EXPECT_FALSE(camera->isTracking);
    const float began = engine::Time::GameTime();
    runtime->StepFrames(10);
    ASSERT_TRUE(camera->IsGettingInPlace());
    // Ten frames give t of about 0.2 and e = 2 * 0.2 * 0.2 = 0.08. From a start of (30, 0, 0)
    // towards (1, 8, -4) the camera would then be near (27.68, 0.64, -0.32).
    const float t = (engine::Time::GameTime() - began) / 1.0f;
    const float e = 2.0f * t * t;  // ease in and out, first half
    ExpectNear(PositionOf(camera), start + (leader->Position() + kOffset - start) * e, 1e-3f);

    leader->SetPosition(Vector3(-2.0f, 0.0f, 0.0f));  // the glide aims at where the target is now
    // The target moved during the glide, so the end is (-2, 8, -6) and not the place that was
    // right when the glide began.
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(camera->isTracking);
    EXPECT_FALSE(camera->IsGettingInPlace());
    ExpectNear(PositionOf(camera), leader->Position() + kOffset);
    ExpectNear(camera->GetTransform()->Forward(), engine::Vectors::Normalize(-kOffset));
}

// A level frames its own view around where the leader starts: the rig frames it when it wakes, and
// the camera keeps that angle and distance from the leader wherever the leader goes.
TEST_F(TargetCameraTest, AFramedViewGivesTheOffsetAndTheAngle) {
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* viewObject = Make("View");
    viewObject->GetTransform()->SetPosition(leader->Position());
    viewObject->GetTransform()->SetRotation(engine::Rotations::Euler(Vector3(-50.0f, 180.0f, 0.0f)));
    viewObject->GetTransform()->SetLocalScale(Vector3(12.0f, 12.0f, 1.0f));
    auto* view = viewObject->AddComponent<ZUtilities::ZCameraView>();

    engine::GameObject* object = Make("Camera");
    object->SetActive(false);
    object->AddComponent<engine::Camera>();
    // The rig frames the view when the object wakes, and the follower takes its offset from the
    // resulting position. Both therefore sit on one object that stays inactive until they are set
    // up.
    object->AddComponent<ZUtilities::ZCamera>()->initialView = view;
    auto* camera = object->AddComponent<TargetCamera>();
    camera->target = leader;
    // A different offset set on purpose: the framed view has to replace it, as the check after the
    // first Step shows.
    camera->offset = kOffset;
    camera->framedView = view;
    object->SetActive(true);
    const Vector3 framed = PositionOf(camera);
    const Vector3 facing = camera->GetTransform()->Forward();
    // Guards the checks that follow. If the rig had stayed at the leader, the offset would be zero
    // and they would prove little.
    ASSERT_GT(glm::length(framed - leader->Position()), 1.0f);

    runtime->Step();
    ExpectNear(camera->offset, framed - leader->Position());
    ExpectNear(PositionOf(camera), framed);
    ExpectNear(camera->GetTransform()->Forward(), facing);
    // Looking down at 50 degrees from behind the leader.
    EXPECT_NEAR(facing.y, -std::sin(glm::radians(50.0f)), 1e-3f);
    EXPECT_GT(facing.z, 0.0f);

    leader->SetPosition(Vector3(-4.0f, 0.0f, 9.0f));
    runtime->Step();
    // The view still stands where the leader began, so framed minus the view's position is the
    // offset the camera has to keep.
    ExpectNear(PositionOf(camera), leader->Position() + framed - viewObject->GetTransform()->Position());

    // A level that opens on an overview hands the camera to the leader from its start view: the
    // offset is taken where the camera stands when it is asked to get in place.
    camera->StopTracking();
    // The offset is measured from the view and not from the leader: (10, 6, -5) minus (10, 0, 0)
    // is (0, 6, -5), while the leader at (-4, 0, 9) would have given (14, 6, -14). Added to the
    // leader it puts the camera at (-4, 6, 4).
    viewObject->GetTransform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    camera->GetTransform()->SetPosition(Vector3(10.0f, 6.0f, -5.0f));
    camera->GetInPlaceForTracking(0.0f);
    ExpectNear(camera->offset, Vector3(0.0f, 6.0f, -5.0f));
    ExpectNear(PositionOf(camera), leader->Position() + Vector3(0.0f, 6.0f, -5.0f));
}

}  // namespace
