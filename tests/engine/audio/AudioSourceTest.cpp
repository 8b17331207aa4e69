/*
 * Checks how AudioSource starts, stops and times a sound, using the null device so that no sound
 * card is needed. A source plays its clip on a voice of the installed AudioSystem's device. The
 * tests move time on with the runtime's steps, then ask the source for its state or the device for
 * a voice's gain and pitch.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Time.h"

#include "tests/support/RuntimeTest.h"

#include <memory>

namespace {

using engine::AudioClip;
using engine::AudioSource;

// The samples are all zero because just the length matters here: at 1000 a second on one channel,
// a two-second clip is 2000 samples.
std::unique_ptr<AudioClip> MakeClip(float seconds, const std::string& name = "clip") {
    constexpr int kFrequency = 1000;
    std::vector<std::int16_t> silence(static_cast<std::size_t>(seconds * kFrequency), 0);
    return std::make_unique<AudioClip>(name, std::make_shared<engine::AudioSamples>(kFrequency, 1, silence));
}

// A headless runtime with the null sound device and one source holding a one-second clip.
class AudioSourceTest : public testsupport::RuntimeTest {
protected:
    engine::AudioSystem& audio = engine::AudioSystem::Install(*runtime, true);
    // The cast holds because Install was told to run headless and so made the null device.
    engine::NullAudioDevice& device = static_cast<engine::NullAudioDevice&>(audio.Device());
    std::unique_ptr<AudioClip> clip = MakeClip(1.0f);
    AudioSource* source = Make("Speaker")->AddComponent<AudioSource>();

    // The source gets a plain pointer; the fixture goes on owning the clip.
    void SetUp() override { source->SetClip(clip.get()); }
};

// At pitch 0.5 the one-second clip lasts 2 s: after 1.8 s it still plays and its place is 0.9,
// since PlaybackTime counts clip seconds, not elapsed ones. Another 0.4 s makes 2.2 s, past the
// end, and the place falls back to 0.
TEST_F(AudioSourceTest, ASoundLastsItsLengthOverItsPitchThenReportsStopped) {
    for (float pitch : {0.5f, 1.0f, 2.0f}) {
        const float lasts = 1.0f / pitch;
        source->SetPitch(pitch);
        source->Play();
        EXPECT_TRUE(source->IsPlaying()) << pitch;
        EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);
        runtime->StepSeconds(0.9 * lasts);
        EXPECT_TRUE(source->IsPlaying()) << pitch;
        // The place in the clip moves at the pitch's speed.
        EXPECT_NEAR(source->PlaybackTime(), 0.9f, 0.05f) << pitch;
        runtime->StepSeconds(0.2 * lasts);
        EXPECT_FALSE(source->IsPlaying()) << pitch;
        EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f) << pitch;
    }
}

TEST_F(AudioSourceTest, ALoopGoesOnPastItsEndUntilStopped) {
    source->SetLoop(true);
    source->Play();
    // Two full passes and half of a third, so the place in the clip is 0.5, not 2.5.
    runtime->StepSeconds(2.5);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.5f, 0.05f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Turning the loop off lets the current pass end.
    source->Play();
    runtime->StepSeconds(0.5);
    // Halfway through the pass; 0.6 s more would reach 1.1, past the end at 1.0.
    source->SetLoop(false);
    runtime->StepSeconds(0.6);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayingAgainRestartsFromTheStart) {
    source->Play();
    runtime->StepSeconds(0.6);
    source->Play();
    EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);
    runtime->StepSeconds(0.6);  // 1.2 s after the first start: only the restart keeps it going
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SettingsReachTheDeviceClampedAndMutingKeepsTheSoundGoing) {
    source->SetVolume(1.7f);
    // Pitch 0 is raised to kMinPitch; at no speed at all the sound would never reach its end.
    source->SetPitch(0.0f);
    source->Play();
    const engine::AudioDevice::Voice voice = 1;  // the first and only voice of this device
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(device.Gain(voice), 1.0f);
    EXPECT_FLOAT_EQ(device.Pitch(voice), AudioSource::kMinPitch);
    // Set after Play, so the change has to reach a voice that is already playing.
    source->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(device.Gain(voice), 0.25f);
    // The gain drops to 0 but the source keeps its volume, so unmuting brings back 0.25.
    source->SetMuted(true);
    EXPECT_FLOAT_EQ(device.Gain(voice), 0.0f);
    EXPECT_TRUE(source->IsPlaying());
    source->SetMuted(false);
    EXPECT_FLOAT_EQ(device.Gain(voice), 0.25f);
}

TEST_F(AudioSourceTest, SoundGoesOnWhileGameTimeIsPaused) {
    // Game time stands still, yet the sound must run out: 1.1 s of steps outlast the one-second
    // clip.
    engine::Time::SetTimeScale(0.0f);
    source->Play();
    runtime->StepSeconds(1.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AnotherClipStopsTheSoundAndAClipWithoutSoundPlaysNothing) {
    source->Play();
    std::unique_ptr<AudioClip> other = MakeClip(2.0f, "other");
    source->SetClip(other.get());
    EXPECT_FALSE(source->IsPlaying());
    AudioClip empty;
    source->SetClip(&empty);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    // Also takes the source off `empty`, which goes away when this test ends while the source
    // lives on in the runtime.
    source->SetClip(nullptr);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AClipDestroyedWhileItPlaysStillEnds) {
    source->Play();
    // MakeClip puts the samples behind a shared pointer, so they can outlive the clip object
    // destroyed here.
    clip.reset();
    runtime->StepSeconds(0.5);
    EXPECT_TRUE(source->IsPlaying());
    runtime->StepSeconds(0.6);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsAndAnInactiveSourceRefusesToPlay) {
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("AudioSource on 'Speaker' cannot play while it is disabled"));
    source->SetEnabled(true);
    source->Play();
    source->GetGameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ADestroyedSourceGivesItsVoiceBack) {
    source->Play();
    AudioSource* copy = runtime->Instantiate(*source);
    copy->Play();
    EXPECT_EQ(device.VoiceCount(), 2u);  // the copy has a voice of its own
    EXPECT_TRUE(copy->IsPlaying());
    // If the copy shared the original's voice, this would silence both.
    runtime->Destroy(source->GetGameObject());
    runtime->Step();
    EXPECT_EQ(device.VoiceCount(), 1u);
    EXPECT_TRUE(copy->IsPlaying());
}

// Does without the fixture because that one installs an audio system. Two calls to Play give a
// single error, so a sound played again and again does not flood the log.
TEST(AudioSourceWithoutSystemTest, PlayingWithoutAnAudioSystemSaysSoOnceAndPlaysNothing) {
    engine::LogCapture log;
    engine::Runtime runtime;
    std::unique_ptr<AudioClip> clip = MakeClip(1.0f);
    auto* source = runtime.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(clip.get());
    source->Play();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 1u);
    EXPECT_TRUE(log.Contains("AudioSystem::Install"));
}

}  // namespace
