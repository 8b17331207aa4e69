#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "kit/utilities/values/FloatRange.h"

namespace ZUtilities {

// How the game names a sound effect: a clip, and the ranges its volume and pitch are drawn from
// anew for each play. A record without a clip plays nothing.
class SFXAudioClip {
public:
    static const engine::TypeInfo& typeInfo;

    engine::Ref<engine::AudioClip> Clip;
    // Volume 0..1 and pitch (1 = as recorded). Both default to 1..1, so a record that only names
    // a clip plays it as recorded rather than silent.
    FloatRange VolumeRange{1.0f, 1.0f};
    FloatRange PitchRange{1.0f, 1.0f};

    SFXAudioClip() = default;
    SFXAudioClip(engine::AudioClip* clip, FloatRange volumeRange, FloatRange pitchRange);
};

}  // namespace ZUtilities
