/*
 * Checks which device AudioSystem::Install ends up with and when it is closed. The last argument
 * is a function that opens a real device: it returns the device, or an empty pointer with the
 * reason written to its string. Headless runs skip that function, an empty pointer leads to the
 * null device, and an opened device is shut down with the runtime.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioDevice.h"

#include "tests/support/RuntimeTest.h"

#include <memory>

namespace {

using engine::AudioDevice;
using engine::AudioSystem;

// A device that notes being shut down, standing in for a real one.
class NotingDevice : public engine::NullAudioDevice {
public:
    // The flag lives in the test, so it can still be read once the device is gone.
    explicit NotingDevice(bool* shutDown) : shutDown_(shutDown) {}
    void Shutdown() override {
        *shutDown_ = true;
        NullAudioDevice::Shutdown();
    }

private:
    bool* shutDown_;
};

class AudioSystemTest : public testsupport::RuntimeTest {};

TEST_F(AudioSystemTest, HeadlessRunsGetTheNullDeviceWithoutTryingARealOne) {
    bool tried = false;
    AudioSystem& audio = AudioSystem::Install(*runtime, true, [&](std::string&) {
        tried = true;
        return std::unique_ptr<AudioDevice>();
    });
    EXPECT_FALSE(tried);
    EXPECT_TRUE(audio.IsNull());
    EXPECT_EQ(AudioSystem::Current(), &audio);
    // Silence was asked for here, so there is nothing to report.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioSystemTest, WithoutASoundDeviceTheGameFallsBackToSilenceWithOneLine) {
    AudioSystem& audio = AudioSystem::Install(*runtime, false, [](std::string& reason) {
        reason = "no card here";
        return std::unique_ptr<AudioDevice>();
    });
    EXPECT_TRUE(audio.IsNull());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Info);
    EXPECT_NE(log.Lines()[0].text.find("no card here"), std::string::npos);
}

TEST_F(AudioSystemTest, TheOpenedDeviceIsUsedAndClosedWhenTheRuntimeShutsDown) {
    bool shutDown = false;
    NotingDevice* made = nullptr;
    AudioSystem& audio = AudioSystem::Install(*runtime, false, [&](std::string&) {
        auto device = std::make_unique<NotingDevice>(&shutDown);
        made = device.get();
        return std::unique_ptr<AudioDevice>(std::move(device));
    });
    EXPECT_EQ(&audio.Device(), made);
    EXPECT_FALSE(shutDown);
    // Destroys the runtime and its systems, so `audio` and `made` must not be used after this; the
    // flag and Current() still can be.
    runtime = nullptr;
    EXPECT_TRUE(shutDown);
    EXPECT_EQ(AudioSystem::Current(), nullptr);
}

}  // namespace
