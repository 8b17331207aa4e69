/*
 * Plays a clip through a voice on the current AudioSystem's device. The voice is made when Play
 * first needs it and is remembered together with its device; VoiceDevice answers only while that
 * device is still the current one, so an old id is not used on a new device. Setters store their
 * value and push the settings to the voice if there is one. Play pushes them again before it
 * starts, so changes made while there was no voice count too.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>

namespace engine {
namespace {

// One line per run is enough to name the missing set-up.
bool warnedNoSystem = false;
const StaticReset resetWarning{[] { warnedNoSystem = false; }};

}  // namespace

const TypeInfo& AudioSource::typeInfo = Reflect<AudioSource>("AudioSource")
                                            .Base<Component>()
                                            .Field("clip", &AudioSource::clip_)
                                            .Field("volume", &AudioSource::volume_)
                                            .Field("pitch", &AudioSource::pitch_)
                                            .Field("loop", &AudioSource::loop_)
                                            .Field("mute", &AudioSource::mute_)
                                            .Operation("Play", &AudioSource::Play)
                                            .Operation("Stop", &AudioSource::Stop)
                                            .Operation("SetVolume", &AudioSource::SetVolume)
                                            .Operation("SetMuted", &AudioSource::SetMuted);

AudioDevice* AudioSource::Device() const {
    AudioSystem* system = AudioSystem::Current();
    return system != nullptr ? &system->Device() : nullptr;
}

// The remembered pointer is only compared here, not followed, because its device may be gone by
// now.
AudioDevice* AudioSource::VoiceDevice() const {
    AudioDevice* device = Device();
    return device != nullptr && voice_->id != 0 && voice_->device == device ? device : nullptr;
}

AudioDevice::Voice AudioSource::EnsureVoice() {
    AudioDevice* device = Device();
    if (device == nullptr) {
        if (!warnedNoSystem) {
            warnedNoSystem = true;
            Log::Error("AudioSource: no audio system is installed (AudioSystem::Install); nothing plays.");
        }
        return 0;
    }
    // A voice made on another device does not count; a new one is made on the current device.
    if (voice_->id != 0 && voice_->device == device) return voice_->id;
    // A device that has been shut down gives 0, which reads as "no voice", so the next Play asks
    // again.
    voice_->id = device->CreateVoice();
    voice_->device = device;
    return voice_->id;
}

// Clamps again although the setters do, because content sets the fields without going through
// them. Muting sends a gain of 0 and leaves `volume_` alone, so unmuting brings the old loudness
// back.
void AudioSource::PushSettings(AudioDevice& device) const {
    device.SetGain(voice_->id, mute_ ? 0.0f : std::clamp(volume_, 0.0f, 1.0f));
    device.SetPitch(voice_->id, std::clamp(pitch_, kMinPitch, kMaxPitch));
    device.SetLooping(voice_->id, loop_);
}

void AudioSource::SetClip(AudioClip* clip) {
    // Setting the same clip again must not interrupt it, so this returns before Stop.
    if (clip_ == clip) return;
    Stop();
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* device = VoiceDevice()) PushSettings(*device);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (AudioDevice* device = VoiceDevice()) PushSettings(*device);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioDevice* device = VoiceDevice()) PushSettings(*device);
}

void AudioSource::SetMuted(bool muted) {
    mute_ = muted;
    if (AudioDevice* device = VoiceDevice()) PushSettings(*device);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        const GameObject* object = GetGameObject();
        Log::Info("AudioSource on '" + (object ? object->Name() : std::string("?")) +
                  "' cannot play while it is disabled or its object is inactive.");
        return;
    }
    AudioClip* clip = clip_.Get();
    // Checked before EnsureVoice, so a source without sound neither takes up a voice nor logs a
    // missing audio system.
    if (clip == nullptr || !clip->IsLoaded()) return;
    if (EnsureVoice() == 0) return;
    // EnsureVoice has just matched or set this device, so it can be used directly. Settings go
    // first so that the sound starts with the right gain, pitch and looping.
    PushSettings(*voice_->device);
    voice_->device->Play(voice_->id, clip->Samples());
}

void AudioSource::Stop() {
    if (AudioDevice* device = VoiceDevice()) device->Stop(voice_->id);
}

bool AudioSource::IsPlaying() const {
    AudioDevice* device = VoiceDevice();
    return device != nullptr && device->IsPlaying(voice_->id);
}

float AudioSource::PlaybackTime() const {
    AudioDevice* device = VoiceDevice();
    return device != nullptr ? device->Offset(voice_->id) : 0.0f;
}

// Stops the sound but keeps the voice, which the next Play reuses.
void AudioSource::OnDisable() { Stop(); }

// Gives the voice back if its device is still current. The id and device are cleared either way,
// so later calls find no voice.
void AudioSource::OnDestroy() {
    if (AudioDevice* device = VoiceDevice()) device->DestroyVoice(voice_->id);
    voice_->id = 0;
    voice_->device = nullptr;
}

}  // namespace engine
