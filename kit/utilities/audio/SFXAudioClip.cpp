/*
 * Registers the clip and its two ranges by name with the engine's reflection, and builds a record
 * from all three at once; a default-made record keeps both ranges at 1..1.
 */
#include "kit/utilities/audio/SFXAudioClip.h"

#include "engine/reflect/Reflect.h"

namespace ZUtilities {

const engine::TypeInfo& SFXAudioClip::typeInfo = engine::Reflect<SFXAudioClip>("SFXAudioClip")
                                                     .Field("Clip", &SFXAudioClip::Clip)
                                                     .Field("VolumeRange", &SFXAudioClip::VolumeRange)
                                                     .Field("PitchRange", &SFXAudioClip::PitchRange);

SFXAudioClip::SFXAudioClip(engine::AudioClip* clip, FloatRange volumeRange, FloatRange pitchRange)
    : Clip(clip), VolumeRange(volumeRange), PitchRange(pitchRange) {}

}  // namespace ZUtilities
