/*
 * Plays generated tones through a real OpenAL device and checks what an AudioSource reports while
 * time passes. The fixture opens the device, the test hands it to the AudioSystem installed on the
 * runtime, and the source is then stepped frame by frame until a condition holds. Playback runs on
 * the wall clock, so the checks compare ranges and not exact times.
 */
#include "engine/audio/openal/OpenALAudioDevice.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

#include "tests/engine/audio/AudioTestFiles.h"
#include "tests/support/RuntimeTest.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using engine::AudioClip;
using engine::AudioSource;

// OpenAL Soft plays in real time, through its null output where there is no sound card.
class OpenALAudioDeviceTest : public testsupport::RuntimeTest {
protected:
    std::unique_ptr<engine::OpenALAudioDevice> Open() {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        // OpenAL Soft reads this variable when it starts up, so it has to be set before the device
        // is opened.
        std::string reason;
        std::unique_ptr<engine::OpenALAudioDevice> device = engine::OpenALAudioDevice::Open(reason);
        if (device == nullptr) reason_ = reason;
        return device;
    }

    // Steps frames in real time until `done` or a generous deadline; true if `done` held.
    bool RunUntil(const std::function<bool()>& done) {
        // The steady clock keeps the deadline right when the system time is changed. A condition
        // that never holds costs ten seconds and then returns false, so a hung voice fails the
        // test instead of blocking it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            runtime->Step();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    std::string reason_;
};

TEST_F(OpenALAudioDeviceTest, AGeneratedClipPlaysToItsEndAndALoopUntilStopped) {
    std::unique_ptr<engine::OpenALAudioDevice> device = Open();
    if (device == nullptr) GTEST_SKIP() << "no OpenAL device can be opened here: " << reason_;
    engine::AudioSystem& audio = engine::AudioSystem::Install(*runtime, std::move(device));
    ASSERT_FALSE(audio.IsNull());

    AudioClip tone("tone", std::make_shared<engine::AudioSamples>(8000, 1, audiotests::Tone(0.2)));
    // The same samples read as two channels make half as many frames, so this clip lasts half as
    // long as the mono one.
    AudioClip stereo("stereo", std::make_shared<engine::AudioSamples>(8000, 2, audiotests::Tone(0.2)));
    auto* source = Make("Speaker")->AddComponent<AudioSource>();
    source->SetClip(&tone);
    source->SetVolume(0.5f);
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    float furthest = 0.0f;
    EXPECT_TRUE(RunUntil([&] {
        // The position is sampled before the playing check, so the last step before the end still
        // counts towards the furthest point.
        furthest = std::max(furthest, source->PlaybackTime());
        return !source->IsPlaying();
    }));
    EXPECT_GT(furthest, 0.0f);
    EXPECT_LT(furthest, tone.Length());

    // A loop outlasts its length; a stereo clip on the same voice gets a buffer of its own.
    source->SetClip(&stereo);
    source->SetLoop(true);
    source->Play();
    const auto started = std::chrono::steady_clock::now();
    bool everStopped = false;
    EXPECT_TRUE(RunUntil([&] {
        everStopped = everStopped || !source->IsPlaying();
        return std::chrono::steady_clock::now() - started > std::chrono::milliseconds(500);
    }));
    EXPECT_FALSE(everStopped);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

}  // namespace
