/*
 * Compares the level's track with the shared player's default track and restarts the music only on
 * a change or a silence. The comparison is made before the default is overwritten, since
 * afterwards the two would be equal.
 */
#include "app/LevelMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "kit/utilities/audio/MusicPlayer.h"

const engine::TypeInfo& LevelMusic::typeInfo = engine::Reflect<LevelMusic>("LevelMusic")
                                                   .Base<engine::Component>()
                                                   .Field("track", &LevelMusic::track)
                                                   .Field("fadeInDuration", &LevelMusic::fadeInDuration);

void LevelMusic::Start() {
    ZUtilities::MusicPlayer* music = ZUtilities::MusicPlayer::Instance.Get();
    if (music == nullptr) {
        engine::Log::Error("LevelMusic on '" + GetGameObject()->Name() +
                           "': there is no MusicPlayer; is the \"GlobalManagers\" template holding one?");
        return;
    }
    const engine::AudioSource* source = music->Source();
    const bool newTrack = track && track != music->defaultTrack;
    // A fade still running here is the last level's fade-out.
    const bool playing = source != nullptr && source->IsPlaying() && !music->IsFading();
    if (newTrack) music->defaultTrack = track;
    // PlayDefault is given only a duration, so the default track must already be the new one here.
    // An unset track with stopped music restarts the old default.
    if (newTrack || !playing) music->PlayDefault(fadeInDuration);
}
