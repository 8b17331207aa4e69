/*
 * Checks where a rig goes to frame a view, with which angle, and how it gets there over time. The
 * first half runs a table of screen shapes, covering types and pivots through immediate CoverView
 * calls, then tries the initial view, views that can't be framed, and aligning view and camera
 * with each other. The second half uses moves with a delay or a duration: how they ease, when they
 * report, and which request replaces which. Framing takes the view's size from its scale and the
 * aspect from the screen, so the screen size has to be set before a view is framed.
 */
#include "tests/kit/utilities/camera/CameraTest.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Vectors.h"
#include "kit/utilities/easing/MotionEquations.h"

namespace cameratest {
namespace {

constexpr const char* kFitInsideError = "FitInside is not developed yet!";

// Filled by position in the table below, so a field added or moved here shifts the meaning of the
// rows. An empty viewEuler leaves the view unturned.
struct FramingCase {
    const char* name;
    int screenWidth, screenHeight;
    Vector3 viewEuler;  // the view stands at kViewCenter
    Covering covering;
    Pivot pivot;
    Adaption adaption;
    Vector3 expectedPosition;
    float expectedFieldOfView;
    bool expectError;
};

// The camera starts 5 from the view's centre, so distance-keeping cases keep 5.
const Vector3 kViewCenter(2.0f, 1.0f, -3.0f);
// Off the view's axis on purpose: keeping the distance must still bring the rig onto the axis, to
// the view's centre plus (0, 0, 5).
const Vector3 kCameraStart = kViewCenter + Vector3(0.0f, 3.0f, 4.0f);

// 10 x 10 views at the default 60 degrees: tan(30) = 0.57735.
constexpr float kPortraitDistance = 15.396007f;     // (17.78 / 2) / tan 30, the width case on 9:16
// On 16:9 the height of a square view needs this distance and its width needs the shorter one
// below. Envelope takes the longer, so the whole view is visible; FitInside takes the shorter, so
// the view fills the screen.
constexpr float kLandscapeDistance = 8.660254f;     // (10 / 2) / tan 30, the height case on 16:9
constexpr float kFitLandscapeDistance = 4.871393f;  // (5.625 / 2) / tan 30, the width case on 16:9
constexpr float kSpareHalf = 3.888889f;             // (17.78 - 10) / 2 either way round

// Distance and angle follow from the half height to be shown. At distance 5 the portrait envelope
// needs 2 atan(8.889 / 5) = 121.28 degrees, and the landscape fit 2 atan(2.8125 / 5) = 58.72. A
// pivot acts along the axis with room to spare and is ignored along the other, so BottomRight in
// portrait shifts y alone. For the view turned by 90 degrees its own x axis is the world's -z,
// which is where the Left shift ends up.
const FramingCase kCases[] = {
    {"portrait envelope fills the width",
     1080,
     1920,
     {},
     Covering::Envelope,
     Pivot::Center,
     Adaption::Pos,
     kViewCenter + Vector3(0, 0, kPortraitDistance),
     60.0f,
     false},
    {"portrait envelope keeps the top",
     1080,
     1920,
     {},
     Covering::Envelope,
     Pivot::Top,
     Adaption::Pos,
     kViewCenter + Vector3(0, -kSpareHalf, kPortraitDistance),
     60.0f,
     false},
    {"width case ignores the horizontal part of a corner",
     1080,
     1920,
     {},
     Covering::Envelope,
     Pivot::BottomRight,
     Adaption::Pos,
     kViewCenter + Vector3(0, kSpareHalf, kPortraitDistance),
     60.0f,
     false},
    {"portrait envelope by field of view keeps the distance",
     1080,
     1920,
     {},
     Covering::Envelope,
     Pivot::Center,
     Adaption::FoV,
     kViewCenter + Vector3(0, 0, 5),
     121.284493f,
     false},
    {"landscape envelope keeps the left",
     1920,
     1080,
     {},
     Covering::Envelope,
     Pivot::Left,
     Adaption::Pos,
     kViewCenter + Vector3(kSpareHalf, 0, kLandscapeDistance),
     60.0f,
     false},
    {"landscape envelope keeps the right",
     1920,
     1080,
     {},
     Covering::Envelope,
     Pivot::TopRight,
     Adaption::Pos,
     kViewCenter + Vector3(-kSpareHalf, 0, kLandscapeDistance),
     60.0f,
     false},
    {"a turned view shifts along its own axes",
     1920,
     1080,
     {0, 90, 0},
     Covering::Envelope,
     Pivot::Left,
     Adaption::Pos,
     kViewCenter + Vector3(kLandscapeDistance, 0, -kSpareHalf),
     60.0f,
     false},
    {"landscape fit inside fills the width",
     1920,
     1080,
     {},
     Covering::FitInside,
     Pivot::Center,
     Adaption::Pos,
     kViewCenter + Vector3(0, 0, kFitLandscapeDistance),
     60.0f,
     false},
    {"fit inside cannot keep the top",
     1920,
     1080,
     {},
     Covering::FitInside,
     Pivot::Top,
     Adaption::Pos,
     kCameraStart,
     60.0f,
     true},
    {"fit inside keeping the top still takes the field of view",
     1920,
     1080,
     {},
     Covering::FitInside,
     Pivot::Top,
     Adaption::FoV,
     kCameraStart,
     58.715507f,
     true},
    {"fit inside keeps the left in the width case",
     1920,
     1080,
     {},
     Covering::FitInside,
     Pivot::Left,
     Adaption::Pos,
     kViewCenter + Vector3(0, 0, kFitLandscapeDistance),
     60.0f,
     false},
    // Equal aspects take the height case for both types: there the left pivot is the one that
    // shifts, so it is the one fit inside refuses.
    {"equal aspects fit inside refuses the left",
     1000,
     1000,
     {},
     Covering::FitInside,
     Pivot::Left,
     Adaption::Pos,
     kCameraStart,
     60.0f,
     true},
    {"equal aspects fit inside keeps the top",
     1000,
     1000,
     {},
     Covering::FitInside,
     Pivot::Top,
     Adaption::Pos,
     kViewCenter + Vector3(0, 0, kLandscapeDistance),
     60.0f,
     false},
    {"equal aspects envelope has nothing to spare",
     1000,
     1000,
     {},
     Covering::Envelope,
     Pivot::TopLeft,
     Adaption::Pos,
     kViewCenter + Vector3(0, 0, kLandscapeDistance),
     60.0f,
     false},
};

using ZCameraFramingTest = CameraTest;

TEST_F(ZCameraFramingTest, FramesTheViewForEveryAspectCoveringAndPivot) {
    for (const FramingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSize(c.screenWidth, c.screenHeight);
        ZCameraView* view = MakeView(c.name, kViewCenter, 10, 10, c.covering, c.pivot, c.viewEuler);
        ZCamera* rig = MakeRig(kCameraStart, c.adaption);
        // Drops what building the objects may have logged, so the error check sees the framing
        // alone.
        log.Clear();
        int reached = 0;

        rig->CoverView(view, 0.0f, 0.0f, [&reached] { ++reached; });

        // Holds for the FitInside rows that log an error too: the rig still turns to the view and
        // reports, but keeps its position.
        EXPECT_EQ(reached, 1);
        ExpectNear(PositionOf(rig), c.expectedPosition);
        EXPECT_NEAR(FieldOfViewOf(rig), c.expectedFieldOfView, 1e-3f);
        ExpectNear(rig->GetTransform()->Forward(), -view->GetTransform()->Forward(), 1e-4f,
                   "looks at the view");
        EXPECT_EQ(log.Contains(kFitInsideError), c.expectError);
        runtime->Destroy(rig->GetGameObject());
        runtime->Destroy(view->GetGameObject());
        // Lets the destruction go through before the next row builds its own rig and view.
        runtime->Step();
    }
}

TEST_F(ZCameraFramingTest, FramesTheInitialViewBeforeRecordingTheRestPosition) {
    engine::Screen::SetSize(1920, 1080);
    ZCameraView* view = MakeView("View", kViewCenter, 10, 10, Covering::Envelope, Pivot::Left);
    ZCamera* rig = MakeRig(kCameraStart, Adaption::Pos, view);
    // The rest position is (5.888889, 1, 5.660254), not kCameraStart. Recording it before framing
    // would make the first shake throw the rig off its view.
    const Vector3 framed = kViewCenter + Vector3(kSpareHalf, 0, kLandscapeDistance);
    ExpectNear(PositionOf(rig), framed);
    ExpectNear(rig->NormalPos(), framed);
}

TEST_F(ZCameraFramingTest, RefusesViewsItCannotFrame) {
    ZCamera* rig = MakeRig(kCameraStart);
    ZCameraView* flat = MakeView("Flat", kViewCenter, 10, 0);
    int reached = 0;
    // A view of zero height or a null one is refused outright, with one error each, no move and no
    // callback. This differs from a FitInside pivot that can't be kept, where the callback still
    // runs.
    rig->CoverView(flat, 0.0f, 0.0f, [&reached] { ++reached; });
    rig->CoverView(nullptr, 0.0f, 0.0f, [&reached] { ++reached; });
    EXPECT_EQ(reached, 0);
    ExpectNear(PositionOf(rig), kCameraStart);
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 2u);
}

TEST_F(ZCameraFramingTest, AViewAlignedWithTheCameraFramesItWhereItStands) {
    engine::Screen::SetSize(1080, 1920);
    ZCamera* rig = MakeRig(kCameraStart);
    rig->GetTransform()->SetRotation(engine::Rotations::Euler(20.0f, -35.0f, 0.0f));
    const engine::Quaternion rotation = rig->GetTransform()->Rotation();
    ZCameraView* view = MakeView("View", Vector3(0.0f), 1, 1);
    view->distanceFromCam = 7.0f;

    view->AlignWithMainCamera();
    const Vector3 scale = view->GetTransform()->LocalScale();
    // The view is sized to fill the screen at distance 7: its height is 2 * 7 * tan 30 = 8.083 and
    // its width 0.5625 of that, 4.547.
    EXPECT_NEAR(scale.y, 2.0f * 7.0f * 0.577350f, 1e-4f);
    EXPECT_NEAR(scale.x / scale.y, 1080.0f / 1920.0f, 1e-5f);
    ExpectNear(view->GetTransform()->Position(), kCameraStart + 7.0f * rig->GetTransform()->Forward());

    // The way back. As the view now has the screen's aspect, width and height ask for the same
    // distance, 4.041 / tan 30 = 7, and the rig returns to where it stood.
    view->AlignCameraWithView();
    ExpectNear(PositionOf(rig), kCameraStart);
    EXPECT_LT(engine::Rotations::Angle(rotation, rig->GetTransform()->Rotation()), 0.05f);
}

// Moves in time: quarter-second frames keep the clock exact.
class ZCameraMoveTest : public CameraTest {
protected:
    void SetUp() override {
        runtime = nullptr;
        engine::RuntimeSettings settings;
        // A quarter is exact in binary, so sums of frames hit the delays and ends used below
        // without rounding.
        settings.frameSeconds = 0.25;
        runtime = std::make_unique<engine::Runtime>(settings);
        engine::Screen::SetSize(1920, 1080);
        near = MakeView("Near", Vector3(0.0f), 10, 10);
        // Turned to face +x, so its framed position is (48.660254, 0, 0) and a move from Near both
        // travels and turns by 90 degrees.
        far = MakeView("Far", Vector3(40.0f, 0.0f, 0.0f), 10, 10, Covering::Envelope, Pivot::Center,
                       {0, 90, 0});
        rig = MakeRig(Vector3(0.0f, 0.0f, 30.0f));
    }

    // Valid for the set-up made here: a view 10 high with a centred pivot, on a 16:9 screen at 60
    // degrees.
    static Vector3 Framed(const ZCameraView* view) {
        return view->GetTransform()->Position() + kLandscapeDistance * view->GetTransform()->Forward();
    }

    ZCameraView* near = nullptr;
    ZCameraView* far = nullptr;
    ZCamera* rig = nullptr;
};

TEST_F(ZCameraMoveTest, TheImmediateLimitIsAThousandthOfASecond) {
    int reached = 0;
    // A duration equal to the limit still counts as immediate: the rig arrives and reports within
    // the call, and no move is left running.
    rig->CoverView(near, 0.0f, ZCamera::kImmediateDuration, [&reached] { ++reached; });
    EXPECT_EQ(reached, 1);
    ExpectNear(PositionOf(rig), Framed(near));
    EXPECT_FALSE(rig->IsCoveringView());

    rig->CoverView(far, 0.0f, 0.002f, [&reached] { ++reached; });
    EXPECT_EQ(reached, 1) << "an animated move reports only once there";
    ExpectNear(PositionOf(rig), Framed(near));
    EXPECT_TRUE(rig->IsCoveringView());
    // One frame of 0.25 s goes far past the 0.002 s, so the move has to stop on its target instead
    // of running beyond it.
    runtime->Step();
    EXPECT_EQ(reached, 2);
    ExpectNear(PositionOf(rig), Framed(far));
}

TEST_F(ZCameraMoveTest, EasesInAndOutFromWhereTheCameraWasWhenAsked) {
    rig->CoverView(near, 0.0f, 0.0f, nullptr);
    const Vector3 start = PositionOf(rig);
    const engine::Quaternion startRotation = rig->GetTransform()->Rotation();
    int reached = 0;
    rig->CoverView(far, 0.5f, 2.0f, [&reached] { ++reached; });
    // Moved by someone else during the delay: the move still starts from the recorded place.
    rig->GetTransform()->SetPosition(Vector3(100.0f));
    // No frame has passed since CoverView, so this is also the time at which the move was asked
    // for.
    const float asked = engine::Time::GameTime();

    runtime->StepFrames(2);  // the delay is over; progress 0
    // At zero progress the move already writes the position, which puts the rig back from (100,
    // 100, 100) to the recorded start.
    ExpectNear(PositionOf(rig), start);
    runtime->StepFrames(2);  // 0.5 s into the 2 s move
    const float e =
        ZUtilities::MotionEquations::EaseInOut((engine::Time::GameTime() - asked - 0.5f) / 2.0f, 2);
    ExpectNear(PositionOf(rig), start + (Framed(far) - start) * e);
    EXPECT_GT(e, 0.0f);
    EXPECT_LT(e, 0.5f);
    const float turned = engine::Rotations::Angle(startRotation, rig->GetTransform()->Rotation());
    EXPECT_GT(turned, 0.0f);
    EXPECT_LT(turned, 90.0f * 0.5f);
    EXPECT_EQ(reached, 0);

    runtime->StepSeconds(2.0);
    EXPECT_EQ(reached, 1);
    ExpectNear(PositionOf(rig), Framed(far), 1e-5f);
    ExpectNear(rig->GetTransform()->Forward(), Vector3(-1, 0, 0), 1e-5f);
}

TEST_F(ZCameraMoveTest, AnImmediateChangeLeavesTheRunningMoveToFinish) {
    int reachedFar = 0;
    rig->CoverView(far, 0.0f, 1.0f, [&reachedFar] { ++reachedFar; });
    runtime->Step();
    // An immediate change doesn't cancel the animated move. It shows for the moment, then the next
    // frame of the move carries the rig on towards Far.
    rig->CoverView(near, 0.0f, 0.0f, nullptr);
    ExpectNear(PositionOf(rig), Framed(near));
    EXPECT_TRUE(rig->IsCoveringView());
    runtime->StepSeconds(1.0);
    EXPECT_EQ(reachedFar, 1);
    ExpectNear(PositionOf(rig), Framed(far));
}

TEST_F(ZCameraMoveTest, ANewAnimatedMoveReplacesTheRunningOne) {
    int reachedFar = 0, reachedNear = 0;
    rig->CoverView(far, 0.0f, 1.0f, [&reachedFar] { ++reachedFar; });
    runtime->Step();
    // The delay alone makes this an animated request despite its zero duration, so it replaces the
    // running move, callback included.
    rig->CoverView(near, 0.25f, 0.0f, [&reachedNear] { ++reachedNear; });
    runtime->StepSeconds(2.0);
    EXPECT_EQ(reachedFar, 0) << "a replaced move never reports";
    EXPECT_EQ(reachedNear, 1);
    ExpectNear(PositionOf(rig), Framed(near));
}

TEST_F(ZCameraMoveTest, AFieldOfViewMoveBlendsTheAngle) {
    // Changed after the rig woke, which works because the type is read when a view is requested.
    rig->camAdaptionType = Adaption::FoV;
    rig->CoverView(near, 0.0f, 1.0f, nullptr);
    // 30 away from a 10 high view: 2 atan(5 / 30).
    const float target = 18.924644f;
    runtime->StepFrames(2);
    // The ease is symmetric, so half the time gives half the change: 60 down to about 39.46
    // degrees.
    EXPECT_NEAR(FieldOfViewOf(rig), 60.0f + (target - 60.0f) * 0.5f, 1e-3f) << "halfway eases to one half";
    runtime->StepFrames(2);
    EXPECT_NEAR(FieldOfViewOf(rig), target, 1e-4f);
    // The rig already stands on the view's axis, so keeping its distance of 30 leaves it in place.
    ExpectNear(PositionOf(rig), Vector3(0, 0, 30));
}

}  // namespace
}  // namespace cameratest
