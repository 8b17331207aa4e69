#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/RuntimeSystem.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Runtime;

// Owns the sound device of a runtime: advances the null device's clock at the start of every
// frame (by unscaled frame time, so a paused game's sounds still end) and closes the device when
// the runtime shuts down. Audio sources reach it through Current().
class AudioSystem : public RuntimeSystem {
public:
    // Opens a real output device, or returns null with `reason` set.
    using DeviceOpener = std::function<std::unique_ptr<AudioDevice>(std::string& reason)>;

    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Headless runs get the null device. Otherwise the real one (OpenAL Soft unless `open` says
    // otherwise); a machine without a sound device gets the null device and one log line.
    static AudioSystem& Install(Runtime& runtime, bool headless, const DeviceOpener& open = {});
    // With a device chosen by the caller.
    static AudioSystem& Install(Runtime& runtime, std::unique_ptr<AudioDevice> device);

    // The audio system of the running game (the last one installed), or null.
    static AudioSystem* Current() { return current_; }

    AudioDevice& Device() const { return *device_; }
    bool IsNull() const;

    void BeginFrame() override;
    void Shutdown() override;

private:
    std::unique_ptr<AudioDevice> device_;
    AudioSystem* previous_ = nullptr;
    bool shutDown_ = false;
    static inline AudioSystem* current_ = nullptr;
};

}  // namespace engine
