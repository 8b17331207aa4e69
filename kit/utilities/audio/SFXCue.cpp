/*
 * Forwards a Play bound in content to the shared SFXPlayer, looked up anew on each call, so the
 * cue keeps no reference to it.
 */
#include "kit/utilities/audio/SFXCue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "kit/utilities/audio/SFXPlayer.h"

namespace ZUtilities {

const engine::TypeInfo& SFXCue::typeInfo = engine::Reflect<SFXCue>("SFXCue")
                                               .Base<engine::Component>()
                                               .Field("sfx", &SFXCue::sfx)
                                               .Operation("Play", &SFXCue::Play);

void SFXCue::Play() {
    if (!sfx.Clip) return;
    SFXPlayer* player = SFXPlayer::Instance.Get();
    if (player != nullptr) {
        player->PlayClip(sfx);
        return;
    }
    // This flag silences only the log, not the cue: a player that appears later is still used.
    if (reportedNoPlayer) return;
    reportedNoPlayer = true;
    engine::Log::Error(
        "SFXCue on '" + GetGameObject()->Name() +
        "': there is no SFXPlayer to play on; is the \"GlobalManagers\" template holding one?");
}

}  // namespace ZUtilities
