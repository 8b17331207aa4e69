#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

// Plays one clip at a time through the running AudioSystem's device. Settings may change while
// it plays and apply at once. Disabling the component or deactivating its object stops it.
class AudioSource : public Component {
public:
    static const TypeInfo& typeInfo;

    static constexpr float kMinPitch = 0.01f;  // a pitch of 0 would never end
    static constexpr float kMaxPitch = 4.0f;

    // A copy has the settings and is silent until played.

    // --- settings ---
    AudioClip* Clip() const { return clip_.Get(); }
    // A different clip stops what plays.
    void SetClip(AudioClip* clip);
    // 0 (silent) to 1 (as recorded); clamped.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    // Playback speed, kMinPitch to kMaxPitch (clamped); a sound lasts its length / pitch.
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    // A muted source goes on playing, silently.
    bool Muted() const { return mute_; }
    void SetMuted(bool muted);

    // --- playing ---
    // Plays the clip from its start, restarting it if it plays. Nothing without a clip with
    // sound; refused, with a log line, while the source is not active and enabled.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip (at pitch 1 scale: the place in the recording); 0 when stopped.
    float PlaybackTime() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioDevice* Device() const;
    // The device, when this source has a voice on it.
    AudioDevice* VoiceDevice() const;
    // The voice on the current device, made on first need; 0 without a device.
    AudioDevice::Voice EnsureVoice();
    void PushSettings(AudioDevice& device) const;

    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;

    struct VoiceOnDevice {
        AudioDevice::Voice id = 0;
        AudioDevice* device = nullptr;  // the device the voice belongs to
    };
    NotCopied<VoiceOnDevice> voice_;
};

}  // namespace engine
