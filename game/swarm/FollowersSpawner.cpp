/*
 * Turns a requested number into copies of a template, each placed at the spawn point and passed to
 * the scene's EntourageManager. Spawn drives the work: it gets the swarm through Manager, calls
 * SpawnOne per ant until the count is met or one fails, then plays the sound and notifies the
 * static listeners. The swarm reference found in Start is kept for later calls.
 */
#include "game/swarm/FollowersSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"
#include "kit/utilities/audio/SFXPlayer.h"

const engine::TypeInfo& FollowersSpawner::typeInfo =
    engine::Reflect<FollowersSpawner>("FollowersSpawner")
        .Base<engine::Component>()
        .Field("followerTemplate", &FollowersSpawner::followerTemplate)
        .Field("spawnPoint", &FollowersSpawner::spawnPoint)
        .Field("spawnAudio", &FollowersSpawner::spawnAudio)
        .Operation("Spawn", &FollowersSpawner::Spawn);

void FollowersSpawner::Start() {
    entourageManager = GetGameObject()->GetRuntime()->FindFirst<EntourageManager>();
}

EntourageManager* FollowersSpawner::Manager() {
    // Bound content may call Spawn before this spawner has first run.
    if (!entourageManager) entourageManager = GetGameObject()->GetRuntime()->FindFirst<EntourageManager>();
    return entourageManager.Get();
}

void FollowersSpawner::Spawn(int count) {
    // A count of 0 or less leaves swarm null without an error, and the loop below then makes
    // nothing.
    EntourageManager* swarm = count > 0 ? Manager() : nullptr;
    if (count > 0 && swarm == nullptr)
        engine::Log::Error("FollowersSpawner on '" + GetGameObject()->Name() +
                           "': there is no EntourageManager to give the ants to.");
    int made = 0;
    for (; swarm != nullptr && made < count; ++made) {
        // Stops at the first failure, since the same settings would fail again for the ants still
        // to come: Spawn(5) without a template logs one error, not five.
        if (!SpawnOne(*swarm)) break;
    }
    ZUtilities::SFXPlayer* sfx = ZUtilities::SFXPlayer::Instance.Get();
    if (made > 0 && sfx != nullptr) sfx->PlayClip(spawnAudio);
    OnFollowersSpawned.Invoke();
}

bool FollowersSpawner::SpawnOne(EntourageManager& swarm) {
    const std::string where = "FollowersSpawner on '" + GetGameObject()->Name() + "': ";
    const engine::GameObject* prototype = followerTemplate.Get();
    if (prototype == nullptr) {
        engine::Log::Error(where + "no followerTemplate is set.");
        return false;
    }
    const engine::Transform* at = spawnPoint ? spawnPoint.Get() : GetTransform();
    engine::GameObject* ant =
        GetGameObject()->GetRuntime()->Instantiate(*prototype, at->Position(), at->Rotation());
    Follower* follower = ant != nullptr ? ant->GetComponent<Follower>() : nullptr;
    if (follower == nullptr) {
        engine::Log::Error(where + "followerTemplate '" + prototype->Name() +
                           "' has no Follower; the copy is removed.");
        // The copy is already in the scene here, so it is destroyed rather than left standing
        // outside the swarm.
        if (ant != nullptr) GetGameObject()->GetRuntime()->Destroy(ant);
        return false;
    }
    swarm.AddNewFollower(follower, false);
    return true;
}
