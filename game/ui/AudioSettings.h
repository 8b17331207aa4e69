#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"

namespace ZUtilities {
class MusicPlayer;
class SFXManager;
class SFXPlayer;
}  // namespace ZUtilities

// The player's sound and music switches: stored under "SETTINGS_SOUND_ON" and
// "SETTINGS_MUSIC_ON" (int 1 on, 0 off; on when nothing is stored) and applied to the effect
// players and the music player. The players are found by their instances when they exist, at
// start and whenever one appears later; without them the switches are only stored.
class AudioSettings : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    static constexpr char SoundOnKey[] = "SETTINGS_SOUND_ON";
    static constexpr char MusicOnKey[] = "SETTINGS_MUSIC_ON";

    // The live instance (in the managers group).
    static inline engine::Ref<AudioSettings> Instance;

    // --- hooks ---
    // A switch changed.
    engine::Event<> OnChanged;

    static bool IsSoundOn();
    static bool IsMusicOn();
    void SetSoundOn(bool on);
    void SetMusicOn(bool on);
    void ToggleSound() { SetSoundOn(!IsSoundOn()); }
    void ToggleMusic() { SetMusicOn(!IsMusicOn()); }

    // Applies the stored switches to whichever players there are now.
    void Apply();

    void Awake() override;
    void Start() override { Apply(); }
    void Update() override;
    void OnDestroy() override;

private:
    // The players the switches were last applied to, so a new one is noticed.
    engine::Ref<ZUtilities::SFXPlayer> appliedPlayer;
    engine::Ref<ZUtilities::SFXManager> appliedManager;
    engine::Ref<ZUtilities::MusicPlayer> appliedMusic;
    bool appliedSound = true;
    bool appliedMusicOn = true;
};
