/*
 * Plays clips on a list of audio sources in rotation, with curAS naming the source to try first on
 * the next call. A clip sent to a source replaces the one set there, so overlapping sounds need
 * several sources. Awake claims the shared Instance.
 */
#include "kit/utilities/audio/SFXManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

namespace ZUtilities {
namespace {

const engine::StaticReset sfxManagerReset{[] { SFXManager::Instance = nullptr; }};

}  // namespace

const engine::TypeInfo& SFXManager::typeInfo = engine::Reflect<SFXManager>("SFXManager")
                                                   .Base<engine::Component>()
                                                   .Field("Sources", &SFXManager::Sources)
                                                   .Field("Muted", &SFXManager::Muted)
                                                   .Field("dontDestroyOnLoad", &SFXManager::dontDestroyOnLoad)
                                                   .Operation("Mute", &SFXManager::Mute);

void SFXManager::Awake() {
    if (!engine::ClaimInstance(Instance, *this)) return;
    if (dontDestroyOnLoad) engine::KeepObjectAcrossLoads(*this);
}

void SFXManager::PlayClip(engine::AudioClip* clip, float volume) {
    if (clip == nullptr) return;
    const int count = static_cast<int>(Sources.size());
    // The list may have shrunk since the last call: curAS 3 with two sources left starts again at
    // 0.
    if (curAS < 0 || curAS >= count) curAS = 0;
    // A destroyed source is passed over, so the others keep playing.
    for (int tried = 0; tried < count; ++tried) {
        engine::AudioSource* source = Sources[static_cast<std::size_t>(curAS)].Get();
        // Moves on before the null test, so skipped and used sources both pass the turn: with
        // three sources, 2 is followed by 0. An empty list never enters the loop, so count is not
        // 0 here.
        curAS = (curAS + 1) % count;
        if (source == nullptr) continue;
        source->SetVolume(volume);
        source->SetClip(clip);
        source->Play();
        return;
    }
    engine::Log::Error("SFXManager on '" + GetGameObject()->Name() + "' has no sources to play on.");
}

void SFXManager::Mute(bool muteMe) {
    for (const engine::Ref<engine::AudioSource>& source : Sources) {
        if (source) source->SetMuted(muteMe);
    }
    Muted = muteMe;
}

}  // namespace ZUtilities
