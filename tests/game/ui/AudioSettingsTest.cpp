/*
 * Checks that the sound and music switches agree in three places: the settings, the players that
 * make the noise, and the menu toggle. The tests vary who comes first, since a switch may be
 * stored before any player exists and has to reach the players once they appear. A switch with
 * nothing stored counts as on.
 */
#include "tests/support/RuntimeTest.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/storage/Settings.h"
#include "game/ui/AudioSettings.h"
#include "game/ui/AudioToggle.h"
#include "kit/utilities/audio/MusicPlayer.h"
#include "kit/utilities/audio/SFXManager.h"
#include "kit/utilities/audio/SFXPlayer.h"

namespace {

using engine::Settings;

class AudioSettingsTest : public testsupport::RuntimeTest {
protected:
    // Installed while the fixture is constructed, so the audio system is there before a test adds
    // its first player.
    engine::AudioSystem& audio = engine::AudioSystem::Install(*runtime, true);

    AudioSettings* MakeSettings() {
        auto* settings = Make("Managers")->AddComponent<AudioSettings>();
        // The step lets the new component start, which is when stored switches reach players that
        // already exist.
        runtime->Step();
        return settings;
    }
    // The players as the managers group holds them.
    void MakePlayers() {
        engine::GameObject* audioObject = Make("Audio");
        audioObject->AddComponent<ZUtilities::SFXPlayer>();
        audioObject->AddComponent<ZUtilities::SFXManager>();
        engine::GameObject* music = Make("Music");
        // Switched off while it is put together, so the player does not wake before playOnAwake
        // has been set to false.
        music->SetActive(false);
        music->AddComponent<engine::AudioSource>();
        music->AddComponent<ZUtilities::MusicPlayer>()->playOnAwake = false;
        music->SetActive(true);
    }
    // True only when both sound players are muted. Like MusicMuted it reads the Instance pointers,
    // so MakePlayers has to come first.
    static bool SoundMuted() {
        return ZUtilities::SFXPlayer::Instance->IsMuted() && ZUtilities::SFXManager::Instance->Muted;
    }
    static bool MusicMuted() { return ZUtilities::MusicPlayer::Instance->Source()->Muted(); }
};

TEST_F(AudioSettingsTest, StoredSwitchesApplyAtStartAndOnChange) {
    Settings::SetInt(AudioSettings::SoundOnKey, 0);
    MakePlayers();
    AudioSettings* settings = MakeSettings();
    EXPECT_TRUE(SoundMuted());
    EXPECT_FALSE(MusicMuted()) << "on when nothing is stored";

    settings->SetMusicOn(false);
    EXPECT_TRUE(MusicMuted());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Settings::GetInt(AudioSettings::MusicOnKey, -1), 0);
    settings->ToggleSound();
    EXPECT_FALSE(SoundMuted());
    EXPECT_EQ(Settings::GetInt(AudioSettings::SoundOnKey, -1), 1);
}

TEST_F(AudioSettingsTest, PlayersThatComeLaterGetTheSwitches) {
    AudioSettings* settings = MakeSettings();
    settings->SetSoundOn(false);  // nobody to tell yet: only stored
    settings->SetMusicOn(false);
    EXPECT_EQ(Settings::GetInt(AudioSettings::SoundOnKey, -1), 0);

    MakePlayers();
    // The settings component is already running here, so it has to notice the newcomers during
    // this step.
    runtime->Step();
    EXPECT_TRUE(SoundMuted());
    EXPECT_TRUE(MusicMuted());
}

TEST_F(AudioSettingsTest, AMenuToggleFlipsTheSwitchWithOrWithoutTheManagers) {
    auto* toggle = Make("Music switch")->AddComponent<AudioToggle>();
    toggle->music = true;
    runtime->Step();
    // Nothing is stored, so the switch counts as on and the first toggle writes 0.
    toggle->Toggle();  // no managers: stored all the same
    EXPECT_EQ(Settings::GetInt(AudioSettings::MusicOnKey, -1), 0);
    EXPECT_FALSE(toggle->IsOn());

    MakePlayers();
    MakeSettings();
    // The 0 written without managers is applied as soon as they exist. The next toggle then
    // reaches the player directly.
    EXPECT_TRUE(MusicMuted());
    toggle->Toggle();
    EXPECT_FALSE(MusicMuted());
    EXPECT_TRUE(toggle->IsOn());
}

}  // namespace
