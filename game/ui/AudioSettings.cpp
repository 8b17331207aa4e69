/*
 * Keeps the sound and music switches in the stored settings and pushes them into the audio players
 * as mutes. The settings are the one source of truth: a setter writes there, then Apply reads the
 * values back and hands them on, and listeners are told last. Apply also remembers which player
 * instances it met, and Update compares these with the current ones each frame to catch a player
 * that was created or replaced.
 */
#include "game/ui/AudioSettings.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/Settings.h"
#include "kit/utilities/audio/MusicPlayer.h"
#include "kit/utilities/audio/SFXManager.h"
#include "kit/utilities/audio/SFXPlayer.h"

const engine::TypeInfo& AudioSettings::typeInfo = engine::Reflect<AudioSettings>("AudioSettings")
                                                      .Base<engine::Component>()
                                                      .Hook("OnChanged", &AudioSettings::OnChanged)
                                                      .Operation("SetSoundOn", &AudioSettings::SetSoundOn)
                                                      .Operation("SetMusicOn", &AudioSettings::SetMusicOn)
                                                      .Operation("ToggleSound", &AudioSettings::ToggleSound)
                                                      .Operation("ToggleMusic", &AudioSettings::ToggleMusic);

namespace {
// Static state outlives a run, so the reset drops the reference to the previous run's instance.
const engine::StaticReset audioSettingsReset{[] { AudioSettings::Instance = nullptr; }};

// A damaged value (neither 0 nor 1) counts as on, the default.
bool SwitchIsOn(const char* key) { return engine::Settings::GetInt(key, 1) != 0; }
}  // namespace

bool AudioSettings::IsSoundOn() { return SwitchIsOn(SoundOnKey); }
bool AudioSettings::IsMusicOn() { return SwitchIsOn(MusicOnKey); }

// The first one awake keeps the role; a second leaves Instance alone.
void AudioSettings::Awake() {
    if (!Instance) Instance = this;
}

// Only the holder clears Instance, so destroying a duplicate does not unregister the live one.
void AudioSettings::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

// The store must come before Apply, which takes no argument and reads the setting back. OnChanged
// fires even when the value was already the same.
void AudioSettings::SetSoundOn(bool on) {
    engine::Settings::SetInt(SoundOnKey, on ? 1 : 0);
    Apply();
    OnChanged.Invoke();
}

void AudioSettings::SetMusicOn(bool on) {
    engine::Settings::SetInt(MusicOnKey, on ? 1 : 0);
    Apply();
    OnChanged.Invoke();
}

// The instances are recorded even when null, so that Update sees a difference once one appears.
// Mute takes the opposite of the switch: sound on means Mute(false).
void AudioSettings::Apply() {
    appliedSound = IsSoundOn();
    appliedMusicOn = IsMusicOn();
    appliedPlayer = ZUtilities::SFXPlayer::Instance;
    appliedManager = ZUtilities::SFXManager::Instance;
    appliedMusic = ZUtilities::MusicPlayer::Instance;
    if (appliedPlayer) appliedPlayer->Mute(!appliedSound);
    if (appliedManager) appliedManager->Mute(!appliedSound);
    if (appliedMusic && appliedMusic->Source() != nullptr) appliedMusic->Source()->SetMuted(!appliedMusicOn);
}

void AudioSettings::Update() {
    // Players made after this one (or again after a reload) get the switches too.
    const bool changed = appliedPlayer != ZUtilities::SFXPlayer::Instance ||
                         appliedManager != ZUtilities::SFXManager::Instance ||
                         appliedMusic != ZUtilities::MusicPlayer::Instance;
    if (changed) Apply();
}
