#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "kit/utilities/values/FloatRange.h"

namespace ZUtilities {

// Turns a growing quantity (a dial turned, a rope pulled) into a continuous sound on the audio
// source of its object, whose pitch and volume follow how fast the quantity grows. The source
// holds the looping sound.
class MotionToSound : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // Smallest increase per record that counts as motion.
    float minimumMotionThreshold = 0.01f;
    // Seconds without motion after which the sound stops.
    float minimumTimeToStop = 0.1f;
    // Pitch and volume from slow to fast change.
    FloatRange pitchRange{1.0f, 1.5f};
    FloatRange volumeRange{0.3f, 1.0f};
    // Increase per record that counts as the fastest change.
    float maximumChangeInMotion = 0.05f;
    // Seconds a peak holds before pitch and volume may fall.
    float minimumTimeToLowerPitchVolume = 0.1f;
    // Played once through the SFXPlayer at the end, unless silent; none plays nothing.
    engine::Ref<engine::AudioClip> endClip;
    FloatRange endClipVolume{1.0f, 1.0f};
    FloatRange endClipPitch{1.0f, 1.0f};

    // Takes the audio source.
    void Start() override;

    // Records are ignored until this.
    void Activate();
    // The quantity's new value; a sudden change restarts the sound.
    void RecordMotion(float motion, bool suddenChange);
    // Stops the sound, plays the end clip unless `silent`, forgets the motion and deactivates.
    void End(bool silent);

    bool IsActive() const { return active; }

private:
    engine::AudioSource* Source();
    void SetPitchVolume(float v);

    // --- state ---
    engine::Ref<engine::AudioSource> myAS;
    bool active = false;
    float lastMotionValue = 0.0f;
    float lastMotionDelta = 0.0f;
    float lastHighestMotionDelta = 0.0f;
    float sfxLastPlayTime = 0.0f;
    float sfxLastIncreaseTime = 0.0f;
};

}  // namespace ZUtilities
