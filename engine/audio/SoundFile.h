#pragma once

#include "engine/audio/AudioSamples.h"
#include "engine/reflect/ValueCodec.h"

#include <memory>
#include <string>

namespace engine {

// A field naming a WAV file, relative to the sound folders (see SoundFolders). Content writes
// the name as a string; reading it also reads the file, so a missing or unplayable sound is a
// content error with the asset's file and place, found by the validator like any other.
struct SoundFile {
    std::string path;
    std::shared_ptr<const AudioSamples> samples;  // none until a file was read
};

template <>
struct HasOwnCodec<SoundFile> : std::true_type {};

template <>
class Codec<SoundFile> : public ValueCodec {
public:
    std::string TypeName() const override { return "sound file"; }
    void Read(const nlohmann::json& v, void* target, ReadContext& context) const override;
    void WriteTo(const void* source, nlohmann::json& out) const override;
};

}  // namespace engine
