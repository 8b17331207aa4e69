/*
 * Compares each recorded value with the one before and drives the audio source by the increase.
 * Activate opens the gate, RecordMotion does the work on each call, and End closes the gate and
 * clears the motion. There is no update per frame, so the sound also stops for lack of motion only
 * during a later record or in End.
 */
#include "kit/utilities/audio/MotionToSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "kit/utilities/audio/SFXPlayer.h"

#include <algorithm>

namespace ZUtilities {

const engine::TypeInfo& MotionToSound::typeInfo =
    engine::Reflect<MotionToSound>("MotionToSound")
        .Base<engine::Component>()
        .Field("minimumMotionThreshold", &MotionToSound::minimumMotionThreshold)
        .Field("minimumTimeToStop", &MotionToSound::minimumTimeToStop)
        .Field("pitchRange", &MotionToSound::pitchRange)
        .Field("volumeRange", &MotionToSound::volumeRange)
        .Field("maximumChangeInMotion", &MotionToSound::maximumChangeInMotion)
        .Field("minimumTimeToLowerPitchVolume", &MotionToSound::minimumTimeToLowerPitchVolume)
        .Field("endClip", &MotionToSound::endClip)
        .Field("endClipVolume", &MotionToSound::endClipVolume)
        .Field("endClipPitch", &MotionToSound::endClipPitch)
        .Operation("Activate", &MotionToSound::Activate)
        .Operation("End", &MotionToSound::End);

void MotionToSound::Start() { myAS = GetComponent<engine::AudioSource>(); }

engine::AudioSource* MotionToSound::Source() {
    // Motion may be recorded before the first frame; the source is found then.
    if (!myAS) myAS = GetComponent<engine::AudioSource>();
    if (!myAS) engine::Log::Error("MotionToSound on '" + GetGameObject()->Name() + "' has no AudioSource.");
    return myAS.Get();
}

void MotionToSound::Activate() { active = true; }

// Uses myAS unchecked, so the caller must have gone through Source() first, as RecordMotion does.
void MotionToSound::SetPitchVolume(float v) {
    myAS->SetPitch(pitchRange.Evaluate(v));
    myAS->SetVolume(volumeRange.Evaluate(v));
}

void MotionToSound::RecordMotion(float motion, bool suddenChange) {
    if (!active || Source() == nullptr) return;
    const float now = engine::Time::GameTime();
    // Measured from 0 on the first record after End. A decrease gives a negative difference and
    // counts as no motion.
    const float diff = motion - lastMotionValue;
    if (diff > minimumMotionThreshold) {
        if (suddenChange) {
            myAS->Stop();
            myAS->Play();
        } else if (!myAS->IsPlaying()) {
            myAS->Play();
        }
        // A fastest change of 0 or less would divide by zero: any motion then counts as fastest.
        const float v =
            maximumChangeInMotion > 0.0f ? std::clamp(diff / maximumChangeInMotion, 0.0f, 1.0f) : 1.0f;
        // A new peak takes effect at once, while a smaller increase must wait until the peak has
        // been held long enough, which keeps the sound from fluttering. With a maximum of 0.05, an
        // increase of 0.025 gives v = 0.5 and one of 0.1 is clamped to 1.
        if (diff > lastHighestMotionDelta) {
            SetPitchVolume(v);
            sfxLastIncreaseTime = now;
            lastHighestMotionDelta = diff;
        } else if (now > sfxLastIncreaseTime + minimumTimeToLowerPitchVolume) {
            SetPitchVolume(v);
            // With the peak back at 0, the next increase above the threshold counts as a new peak
            // and sets pitch and volume again.
            lastHighestMotionDelta = 0.0f;
        }
        sfxLastPlayTime = now;
    } else if (now > sfxLastPlayTime + minimumTimeToStop && myAS->IsPlaying()) {
        myAS->Stop();
    }
    // Moves on even when the threshold was not passed, so tiny steps do not add up: ten records of
    // 0.005 each stay silent at a threshold of 0.01.
    lastMotionValue = motion;
    lastMotionDelta = diff;
}

void MotionToSound::End(bool silent) {
    if (engine::AudioSource* source = Source(); source != nullptr && source->IsPlaying()) source->Stop();
    if (!silent && endClip && SFXPlayer::Instance)
        SFXPlayer::Instance->PlayClip(endClip.Get(), endClipVolume, endClipPitch);
    // Clearing the peak matters as much as the value: an old high one would hold back pitch and
    // volume in the next run.
    lastMotionValue = 0.0f;
    lastMotionDelta = 0.0f;
    lastHighestMotionDelta = 0.0f;
    active = false;
}

}  // namespace ZUtilities
