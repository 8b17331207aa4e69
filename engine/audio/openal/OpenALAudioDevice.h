#pragma once

#include "engine/audio/AudioDevice.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Sound through OpenAL Soft: one AL source per voice, one AL buffer per set of samples (made on
// first play, freed once nothing holds those samples). Voices are not placed in space: every
// sound plays at the listener. AL's headers stay inside this folder.
class OpenALAudioDevice : public AudioDevice {
public:
    // The default output device, or null with `reason` saying why (no sound card, no driver).
    static std::unique_ptr<OpenALAudioDevice> Open(std::string& reason);
    ~OpenALAudioDevice() override;
    OpenALAudioDevice(const OpenALAudioDevice&) = delete;
    OpenALAudioDevice& operator=(const OpenALAudioDevice&) = delete;

    const char* Name() const override { return "OpenAL Soft"; }
    // The output device's own name, as the driver reports it.
    const std::string& DeviceName() const { return deviceName_; }

    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override;
    void Play(Voice voice, std::shared_ptr<const AudioSamples> samples) override;
    void Stop(Voice voice) override;
    void SetGain(Voice voice, float gain) override;
    void SetPitch(Voice voice, float pitch) override;
    void SetLooping(Voice voice, bool looping) override;
    bool IsPlaying(Voice voice) const override;
    float Offset(Voice voice) const override;
    void SetPaused(bool paused) override;
    void Shutdown() override;

private:
    struct Buffer {
        std::weak_ptr<const AudioSamples> samples;
        unsigned int id = 0;
    };
    struct Source {
        unsigned int id = 0;
        std::shared_ptr<const AudioSamples> playing;  // keeps the buffer's samples alive while attached
    };

    OpenALAudioDevice(void* device, void* context);
    unsigned int BufferFor(const std::shared_ptr<const AudioSamples>& samples);
    void ReleaseUnusedBuffers();
    Source* Find(Voice voice);
    const Source* Find(Voice voice) const;
    // Logs the first AL error of a call, once per kind of call, so a broken driver cannot flood the log.
    void Check(const char* call) const;

    void* device_;   // ALCdevice
    void* context_;  // ALCcontext
    std::string deviceName_;
    std::unordered_map<Voice, Source> sources_;
    std::map<const AudioSamples*, Buffer> buffers_;
    std::vector<unsigned int> paused_;  // AL sources held by SetPaused(true)
    Voice next_ = 1;
    mutable std::map<std::string, bool> reported_;
};

}  // namespace engine
