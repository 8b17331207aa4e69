#pragma once

#include "engine/audio/AudioSamples.h"

#include <cstdint>
#include <memory>

namespace engine {

// The sound backend's contract: voices (one per audio source) that play shared samples. Made
// open; Shutdown closes it, after which every call does nothing and voices report stopped.
// Voice 0 is never handed out and every call ignores it.
class AudioDevice {
public:
    using Voice = std::uint32_t;

    virtual ~AudioDevice() = default;

    // "null" or "OpenAL Soft", for messages.
    virtual const char* Name() const = 0;

    virtual Voice CreateVoice() = 0;
    virtual void DestroyVoice(Voice voice) = 0;
    // Plays `samples` from the start, stopping whatever the voice played. Nothing plays for
    // empty samples.
    virtual void Play(Voice voice, std::shared_ptr<const AudioSamples> samples) = 0;
    virtual void Stop(Voice voice) = 0;
    // Loudness, 0 (silent) to 1 (as recorded).
    virtual void SetGain(Voice voice, float gain) = 0;
    // Playback speed; 2 plays an octave higher in half the time. Above 0.
    virtual void SetPitch(Voice voice, float pitch) = 0;
    virtual void SetLooping(Voice voice, bool looping) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    // Seconds into the samples being played; 0 when stopped.
    virtual float Offset(Voice voice) const = 0;

    // Called at the start of each frame with the frame's unscaled delta; a device that plays on
    // its own clock ignores it.
    virtual void Advance(float /*seconds*/) {}
    // Holds every voice where it is (the game went to the background), or lets them go on. A
    // device that plays on the frames' clock has nothing to hold: frames stop while paused.
    virtual void SetPaused(bool /*paused*/) {}
    virtual void Shutdown() = 0;
};

}  // namespace engine
