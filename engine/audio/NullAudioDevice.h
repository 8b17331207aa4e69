#pragma once

#include "engine/audio/AudioDevice.h"

#include <unordered_map>

namespace engine {

// Plays nothing aloud but keeps the state a listener would observe: a voice plays for its
// samples' length divided by its pitch, then stops (or wraps, when looping). Its clock is the
// frame time the runtime passes to Advance, so headless runs repeat exactly.
class NullAudioDevice : public AudioDevice {
public:
    const char* Name() const override { return "null"; }

    Voice CreateVoice() override;
    void DestroyVoice(Voice voice) override { voices_.erase(voice); }
    void Play(Voice voice, std::shared_ptr<const AudioSamples> samples) override;
    void Stop(Voice voice) override;
    void SetGain(Voice voice, float gain) override;
    void SetPitch(Voice voice, float pitch) override;
    void SetLooping(Voice voice, bool looping) override;
    bool IsPlaying(Voice voice) const override;
    float Offset(Voice voice) const override;
    void Advance(float seconds) override;
    void Shutdown() override;

    // What a voice was last told, for tests of the sources above it; 0 for unknown voices.
    float Gain(Voice voice) const;
    float Pitch(Voice voice) const;
    std::size_t VoiceCount() const { return voices_.size(); }

private:
    struct State {
        std::shared_ptr<const AudioSamples> samples;
        float gain = 1.0f;
        float pitch = 1.0f;
        bool looping = false;
        bool playing = false;
        double position = 0.0;  // seconds into the samples
    };
    State* Find(Voice voice);
    const State* Find(Voice voice) const;

    std::unordered_map<Voice, State> voices_;
    Voice next_ = 1;
    bool shutDown_ = false;
};

}  // namespace engine
