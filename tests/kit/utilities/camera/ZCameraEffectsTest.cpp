/*
 * Checks the rig's two timed effects, the shake and the screen flash. A shake jitters the rig
 * around the rest position it recorded on waking and returns it there. A flash activates the
 * overlay, raises its alpha, holds it, lowers it and deactivates the overlay again. Deactivating
 * the rig's object ends both at once and restores what they changed, whereas disabling the
 * component alone lets a flash run to its end.
 */
#include "tests/kit/utilities/camera/CameraTest.h"

#include "engine/core/Time.h"
#include "kit/utilities/camera/FlashData.h"
#include "kit/utilities/easing/MotionEquations.h"

#include <cmath>
#include <vector>

namespace cameratest {
namespace {

using ZUtilities::FlashData;

// Tenth-of-a-second frames.
class ZCameraEffectsTest : public CameraTest {
protected:
    void SetUp() override {
        runtime = nullptr;
        engine::RuntimeSettings settings;
        settings.frameSeconds = 0.1;
        runtime = std::make_unique<engine::Runtime>(settings);
        overlay = MakeOverlay();
        // Awake once, as a scene's overlay is, so the journal holds only what flashes do.
        overlay->GetGameObject()->SetActive(true);
        // Added while the overlay is active, so enabling it for the recorder is over before the
        // journal is cleared. The test of a zero-length flash compares the whole journal and would
        // fail on leftovers.
        overlay->GetGameObject()->AddComponent<testsupport::Recorder>(&journal, "overlay");
        overlay->GetGameObject()->SetActive(false);
        journal.clear();
        // The rig wakes here without an initial view, so kRest is what it records as its rest
        // position.
        rig = MakeRig(kRest, Adaption::Pos, nullptr, overlay);
    }

    bool OverlayShown() const { return overlay->GetGameObject()->ActiveSelf(); }

    const Vector3 kRest{1.0f, 2.0f, 3.0f};
    engine::Image* overlay = nullptr;
    ZCamera* rig = nullptr;
    std::vector<std::string> journal;
};

TEST_F(ZCameraEffectsTest, AShakeJittersWithinItsPowerAndComesBackExactlyToRest) {
    // The 0.45 s end falls between two frames: after four steps the clock is at 0.4 and after the
    // fifth at 0.5, so rounding can't decide whether the shake is over.
    rig->Shake(0.5f, 0.45f);
    bool moved = false;
    for (int frame = 0; frame < 4; ++frame) {
        const Vector3 offset = PositionOf(rig) - kRest;
        EXPECT_LE(std::abs(offset.x), 0.5f);
        EXPECT_LE(std::abs(offset.y), 0.5f);
        EXPECT_LE(std::abs(offset.z), 0.5f);
        // Gathered over several frames, since a single frame need not show an offset.
        moved = moved || offset != Vector3(0.0f);
        runtime->Step();
    }
    EXPECT_TRUE(moved);
    runtime->Step();
    EXPECT_EQ(PositionOf(rig), kRest);
    EXPECT_FALSE(rig->IsShaking());
}

TEST_F(ZCameraEffectsTest, AShakeRestsWhereTheRigWasCreatedEvenAfterAViewChange) {
    engine::Screen::SetSize(1920, 1080);
    ZCameraView* view = MakeView("View", Vector3(0, 0, -20), 10, 10);
    rig->CoverView(view, 0.0f, 0.0f, nullptr);
    ASSERT_NE(PositionOf(rig), kRest);
    // A shake of no duration leaves just the return to rest, so the exact position can be checked
    // without a Step. The rig goes back to kRest and not to the view it was framing.
    rig->Shake(1.0f, 0.0f);
    EXPECT_EQ(PositionOf(rig), kRest);
}

TEST_F(ZCameraEffectsTest, ANewShakeReplacesTheRunningOne) {
    rig->Shake(0.5f, 0.3f);
    runtime->Step();
    rig->Shake(0.01f, 1.0f);
    // The clock reaches 0.6, past the first shake's end at 0.3 but before the second's at 1.1. An
    // offset within 0.01 shows that the first one's power of 0.5 no longer acts.
    runtime->StepSeconds(0.5);
    ASSERT_TRUE(rig->IsShaking()) << "the first shake's end does not cut the second short";
    const Vector3 offset = PositionOf(rig) - kRest;
    EXPECT_LE(std::abs(offset.x), 0.01f);
    runtime->StepSeconds(0.6);
    EXPECT_EQ(PositionOf(rig), kRest);
}

TEST_F(ZCameraEffectsTest, AFlashWithoutDurationsShowsNothingVisible) {
    rig->Flash(FlashData{engine::Color(1.0f, 0.5f, 0.25f, 0.3f), 0.8f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(journal, (std::vector<std::string>{"overlay:OnEnable", "overlay:OnDisable"}))
        << "shown and hidden within the call";
    EXPECT_FALSE(OverlayShown());
    // The colour's own alpha of 0.3 is not kept: the flash sets alpha itself and leaves it at 0,
    // with the other channels as requested.
    EXPECT_EQ(overlay->color, engine::Color(1.0f, 0.5f, 0.25f, 0.0f));
    EXPECT_FALSE(rig->IsFlashing());
}

TEST_F(ZCameraEffectsTest, AFlashFadesInHoldsAndEasesOut) {
    // The fields after the colour are the peak alpha, fade in, hold and fade out. The flash thus
    // rises until 0.4 s, holds until 0.7 s and is gone at 1.1 s.
    const FlashData data{engine::Color::red, 0.8f, 0.4f, 0.3f, 0.4f};
    rig->Flash(data);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(overlay->color, engine::Color(1.0f, 0.0f, 0.0f, 0.0f));
    const float began = engine::Time::GameTime();

    runtime->StepFrames(2);
    // The fade in is linear, so 0.2 s into its 0.4 s the alpha is half the peak, 0.4.
    EXPECT_NEAR(overlay->color.a, 0.8f * (engine::Time::GameTime() - began) / 0.4f, 1e-4f);
    runtime->StepFrames(2);  // the fade in is over
    EXPECT_FLOAT_EQ(overlay->color.a, 0.8f);
    runtime->StepFrames(2);
    EXPECT_FLOAT_EQ(overlay->color.a, 0.8f) << "held";
    EXPECT_TRUE(OverlayShown());

    runtime->StepSeconds(0.25);  // into the fade out
    ASSERT_TRUE(rig->IsFlashing());
    const float alpha = overlay->color.a;
    EXPECT_LT(alpha, 0.8f);
    // At most half of the fade out has passed here. A linear fade would then be down to 0.4 at the
    // halfway point, so staying above that shows the slow start.
    EXPECT_GT(alpha, 0.8f * (1.0f - 0.5f)) << "eased in: slow at first";
    EXPECT_EQ(overlay->color.r, 1.0f);

    runtime->StepSeconds(0.5);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(overlay->color.a, 0.0f);
    EXPECT_FALSE(rig->IsFlashing());
}

TEST_F(ZCameraEffectsTest, DeactivatingTheRigMidEffectPutsEverythingBack) {
    rig->Flash(FlashData{engine::Color::white, 1.0f, 0.5f, 1.0f, 0.5f});
    rig->Shake(1.0f, 5.0f);
    runtime->StepFrames(3);
    ASSERT_TRUE(OverlayShown());
    ASSERT_NE(PositionOf(rig), kRest);

    // Both effects have time left, and no Step follows, so the cleanup has to happen within this
    // call.
    rig->GetGameObject()->SetActive(false);
    EXPECT_FALSE(OverlayShown()) << "the screen is not left covered";
    EXPECT_EQ(overlay->color.a, 0.0f);
    EXPECT_EQ(PositionOf(rig), kRest);
}

TEST_F(ZCameraEffectsTest, DisablingTheComponentAloneLetsTheFlashRunOn) {
    rig->Flash(FlashData{engine::Color::white, 1.0f, 0.3f, 0.0f, 0.0f});
    runtime->Step();
    // The object stays active here, unlike in the test above, and the flash must still reach its
    // end and hide the overlay.
    rig->SetEnabled(false);
    EXPECT_TRUE(OverlayShown());
    runtime->StepSeconds(0.5);
    EXPECT_FALSE(OverlayShown());
}

TEST_F(ZCameraEffectsTest, AFlashWithoutAnOverlayIsReported) {
    rig->flasher = nullptr;
    rig->Flash(FlashData{});
    EXPECT_TRUE(log.Contains("has no flasher image"));
    EXPECT_FALSE(rig->IsFlashing());
}

}  // namespace
}  // namespace cameratest
