/*
 * Wraps one audio source and tags it with the id of the last sound started on it. Play overwrites
 * that id, which is what makes older ids fail in StopSFXByID and IsSFXPlayingByID. The methods
 * reach the audio source through Source, which looks it up again while none is held.
 */
#include "kit/utilities/audio/SFXSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

namespace ZUtilities {

const engine::TypeInfo& SFXSource::typeInfo =
    engine::Reflect<SFXSource>("SFXSource").Base<engine::Component>();

void SFXSource::Awake() { myAS = GetComponent<engine::AudioSource>(); }

engine::AudioSource* SFXSource::Source() const {
    // An audio source added after this component is still found.
    if (!myAS) myAS = GetComponent<engine::AudioSource>();
    return myAS.Get();
}

void SFXSource::Play(int id, engine::AudioClip* clip, float volume, float pitch) {
    if (clip == nullptr) return;
    engine::AudioSource* source = Source();
    if (source == nullptr) {
        engine::Log::Error("SFXSource on '" + GetGameObject()->Name() + "' has no AudioSource to play on.");
        return;
    }
    // Set only once there is a source to play on, so a Play that fails leaves the previous sound's
    // id in force.
    curSFXID = id;
    source->SetVolume(volume);
    source->SetPitch(pitch);
    source->SetClip(clip);
    source->Play();
}

bool SFXSource::StopSFXByID(int id) {
    engine::AudioSource* source = Source();
    // The id stays after its sound has ended, so a match alone does not prove that the sound is
    // still playing.
    if (source == nullptr || !source->IsPlaying() || curSFXID != id) return false;
    source->Stop();
    return true;
}

bool SFXSource::IsSFXPlayingByID(int id) const {
    const engine::AudioSource* source = Source();
    return source != nullptr && source->IsPlaying() && curSFXID == id;
}

bool SFXSource::IsMuted() const {
    const engine::AudioSource* source = Source();
    return source != nullptr && source->Muted();
}

void SFXSource::SetIsMuted(bool muted) {
    if (engine::AudioSource* source = Source()) source->SetMuted(muted);
}

}  // namespace ZUtilities
