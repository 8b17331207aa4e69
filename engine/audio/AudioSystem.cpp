/*
 * Owns the sound device and makes itself the current system that audio sources look up. Install
 * picks the device and hands the system to the runtime; BeginFrame then drives the device's clock
 * until Shutdown closes it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/openal/OpenALAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

// A null device is replaced by the silent one, so Device() has something to return. `previous_`
// takes the old current system before the body overwrites it.
AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()), previous_(current_) {
    current_ = this;
}

AudioSystem::~AudioSystem() { Shutdown(); }

AudioSystem& AudioSystem::Install(Runtime& runtime, bool headless, const DeviceOpener& open) {
    if (headless) return Install(runtime, std::make_unique<NullAudioDevice>());
    std::string reason;
    std::unique_ptr<AudioDevice> device =
        open ? open(reason) : std::unique_ptr<AudioDevice>(OpenALAudioDevice::Open(reason));
    if (device == nullptr) {
        Log::Info("No sound device (" + (reason.empty() ? std::string("no reason given") : reason) +
                  "); the game plays without sound.");
        device = std::make_unique<NullAudioDevice>();
    }
    return Install(runtime, std::move(device));
}

AudioSystem& AudioSystem::Install(Runtime& runtime, std::unique_ptr<AudioDevice> device) {
    return *runtime.AddSystem(std::make_unique<AudioSystem>(std::move(device)));
}

bool AudioSystem::IsNull() const { return dynamic_cast<const NullAudioDevice*>(device_.get()) != nullptr; }

void AudioSystem::BeginFrame() {
    if (!shutDown_) device_->Advance(Time::UnscaledDeltaTime());
}

// Takes effect once, as the destructor calls it again. The device object itself lives on until the
// system is destroyed. If B was installed after A, shutting B down makes A current again.
void AudioSystem::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    device_->Shutdown();
    if (current_ == this) current_ = previous_;
}

}  // namespace engine
