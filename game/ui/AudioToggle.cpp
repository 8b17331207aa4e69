/*
 * Shows one audio switch and flips it. The state is not kept here: IsOn reads the stored setting
 * each time, and Show runs every frame, so a change made elsewhere reaches the label and colour
 * without any listener. Toggle goes through AudioSettings when there is one, so that the players
 * are muted at once, and otherwise writes the same key itself.
 */
#include "game/ui/AudioToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/AudioSettings.h"

const engine::TypeInfo& AudioToggle::typeInfo = engine::Reflect<AudioToggle>("AudioToggle")
                                                    .Base<engine::Component>()
                                                    .Field("music", &AudioToggle::music)
                                                    .Field("label", &AudioToggle::label)
                                                    .Field("onText", &AudioToggle::onText)
                                                    .Field("offText", &AudioToggle::offText)
                                                    .Field("background", &AudioToggle::background)
                                                    .Field("onColor", &AudioToggle::onColor)
                                                    .Field("offColor", &AudioToggle::offColor)
                                                    .Operation("Toggle", &AudioToggle::Toggle);

bool AudioToggle::IsOn() const { return music ? AudioSettings::IsMusicOn() : AudioSettings::IsSoundOn(); }

void AudioToggle::Toggle() {
    // Read before anything is written: the new value is the opposite of the stored one.
    const bool on = !IsOn();
    if (AudioSettings* settings = AudioSettings::Instance.Get()) {
        if (music) {
            settings->SetMusicOn(on);
        } else {
            settings->SetSoundOn(on);
        }
    } else {
        // Stored all the same: the managers apply it when they start.
        engine::Log::Info("AudioToggle on '" + GetGameObject()->Name() +
                          "': no AudioSettings in the managers group; the switch is stored only.");
        // Uses the keys and the 1/0 form of AudioSettings, so IsOn reads the new state back in
        // Show below. No player is muted and OnChanged is not raised on this path.
        engine::Settings::SetInt(music ? AudioSettings::MusicOnKey : AudioSettings::SoundOnKey, on ? 1 : 0);
    }
    Show();
}

// Called each frame, so the text is set only when it differs from what the label holds.
void AudioToggle::Show() {
    const bool on = IsOn();
    if (label && label->GetText() != (on ? onText : offText)) label->SetText(on ? onText : offText);
    if (background) background->SetColor(on ? onColor : offColor);
}
