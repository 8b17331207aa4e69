#pragma once

#include "engine/audio/AudioSamples.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Asset.h"
#include "engine/reflect/TypeInfo.h"

#include <memory>
#include <string>

namespace engine {

// A sound that sources play: 16-bit PCM, mono or stereo, read from a WAV file when the asset
// loads. In content, `assets/sounds/Pop.AudioClip.json` holding `{ "file": "sounds/pop.wav" }`,
// referred to as "sounds/Pop". Code may also make one from samples.
class AudioClip : public Asset {
public:
    static const TypeInfo& typeInfo;

    AudioClip() = default;
    AudioClip(std::string name, std::shared_ptr<const AudioSamples> samples);

    // The WAV file the clip was read from, as content names it; empty for clips made in code.
    const std::string& File() const { return file_.path; }
    // False for a clip that has no sound (made without samples); such a clip plays nothing.
    bool IsLoaded() const { return file_.samples != nullptr; }
    const std::shared_ptr<const AudioSamples>& Samples() const { return file_.samples; }

    // Seconds at pitch 1; 0 without sound.
    float Length() const { return IsLoaded() ? file_.samples->LengthSeconds() : 0.0f; }
    int Channels() const { return IsLoaded() ? file_.samples->Channels() : 0; }
    // Frames per second (Hz); 0 without sound.
    int Frequency() const { return IsLoaded() ? file_.samples->Frequency() : 0; }

private:
    SoundFile file_;
};

}  // namespace engine
