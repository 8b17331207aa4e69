/*
 * These tests check a looping sound whose pitch and volume follow how fast a recorded value grows.
 * Each call to RecordMotion passes the running total, not the change, so what counts is the
 * difference from the total before it. The fixture gives the source its clip, steps one frame so
 * that the motion takes the source, and then activates it, since totals recorded while inactive
 * are ignored.
 */
#include "kit/utilities/audio/MotionToSound.h"

#include "kit/utilities/audio/SFXPlayer.h"

#include "tests/kit/utilities/audio/AudioKitTest.h"

namespace {

using engine::AudioSource;
using ZUtilities::MotionToSound;

class MotionToSoundTest : public audiokit::AudioKitTest {
protected:
    engine::GameObject* dial = Make("Dial");
    AudioSource* source = dial->AddComponent<AudioSource>();
    MotionToSound* motion = dial->AddComponent<MotionToSound>();

    void SetUp() override {
        source->SetClip(Clip(1.0f, "creak"));
        source->SetLoop(true);
        runtime->Step();  // first run: the motion takes its source
        motion->Activate();
    }
};

TEST_F(MotionToSoundTest, PitchAndVolumeFollowHowFastTheMotionGrows) {
    // The expected values lie on straight lines that top out at an increase of 0.05. An increase
    // of 0.015 is 0.3 of that, giving pitch 1 + 0.3 × 0.5 = 1.15 and volume 0.3 + 0.3 × 0.7 =
    // 0.51.
    const struct {
        float increase;
        float pitch, volume;
    } cases[] = {
        {0.025f, 1.25f, 0.65f},
        {0.05f, 1.5f, 1.0f},
        {0.2f, 1.5f, 1.0f},  // beyond the fastest change it stays at the top
        {0.015f, 1.15f, 0.51f},
    };
    float value = 0.0f;
    for (const auto& c : cases) {
        // End puts the running total back to zero, so each case's value is also its whole
        // increase.
        motion->End(true);
        motion->Activate();
        value = 0.0f;
        runtime->StepSeconds(0.2);  // the previous peak has long passed
        motion->RecordMotion(value + c.increase, false);
        EXPECT_TRUE(source->IsPlaying()) << c.increase;
        EXPECT_NEAR(source->Pitch(), c.pitch, 1e-5f) << c.increase;
        EXPECT_NEAR(source->Volume(), c.volume, 1e-5f) << c.increase;
    }
}

TEST_F(MotionToSoundTest, APeakHoldsForAWhileBeforePitchAndVolumeMayFall) {
    motion->RecordMotion(0.05f, false);
    runtime->Step();
    motion->RecordMotion(0.075f, false);  // slower, right after the peak: the peak holds
    EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
    runtime->StepSeconds(0.15);
    motion->RecordMotion(0.1f, false);  // slower, after the hold: it falls
    // The step from 0.075 to 0.1 is 0.025, half the fastest change, so the pitch lands halfway at
    // 1.25.
    EXPECT_FLOAT_EQ(source->Pitch(), 1.25f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.65f);
}

TEST_F(MotionToSoundTest, WithoutIncreaseTheSoundStopsOnceTheQuietLastsLongEnough) {
    motion->RecordMotion(0.025f, false);
    runtime->StepSeconds(0.05);
    motion->RecordMotion(0.025f, false);
    EXPECT_TRUE(source->IsPlaying());
    runtime->StepSeconds(0.1);
    // About 0.15 s have passed since the last real increase, and a growth of 0.005 does not start
    // the wait anew.
    motion->RecordMotion(0.03f, false);  // an increase below the threshold is no motion
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(MotionToSoundTest, ASuddenChangeRestartsTheSound) {
    motion->RecordMotion(0.05f, false);
    runtime->StepSeconds(0.3);
    EXPECT_GT(source->PlaybackTime(), 0.2f);
    // An ordinary increase leaves the clip running from where it is; the flag in the next call is
    // what rewinds it.
    motion->RecordMotion(0.1f, false);
    EXPECT_GT(source->PlaybackTime(), 0.2f);
    motion->RecordMotion(0.15f, true);
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(MotionToSoundTest, NothingIsHeardUntilActivatedAndEndPlaysTheEndClipUnlessSilent) {
    engine::GameObject* sfx = Make("SFX");
    auto* player = sfx->AddComponent<ZUtilities::SFXPlayer>();
    engine::GameObject* voice = Make("Voice", sfx->GetTransform());
    voice->AddComponent<AudioSource>();
    player->sources.emplace_back(voice->AddComponent<ZUtilities::SFXSource>());
    motion->endClip = Clip(0.4f, "click");
    // Equal ends leave the range one possible value, so the volume can be checked exactly.
    motion->endClipVolume = ZUtilities::FloatRange(0.5f, 0.5f);

    motion->RecordMotion(0.05f, false);
    motion->End(true);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(motion->IsActive());
    // An id of -1 means the player has not played anything, so the silent End skipped the end
    // clip.
    EXPECT_EQ(player->LastID(), -1);
    motion->RecordMotion(0.2f, false);  // inactive: ignored
    EXPECT_FALSE(source->IsPlaying());

    motion->Activate();
    // This total is below both 0.05 and 0.2 recorded earlier, yet it counts as an increase of
    // 0.025.
    motion->RecordMotion(0.025f, false);  // counted from zero again after End
    EXPECT_FLOAT_EQ(source->Pitch(), 1.25f);
    motion->End(false);
    EXPECT_FALSE(source->IsPlaying());
    // The end clip sounds on the SFX player's source, so it is heard although the motion's own
    // source has stopped.
    AudioSource* end = player->sources[0]->Source();
    EXPECT_TRUE(end->IsPlaying());
    EXPECT_EQ(end->Clip(), motion->endClip);
    EXPECT_FLOAT_EQ(end->Volume(), 0.5f);
}

}  // namespace
