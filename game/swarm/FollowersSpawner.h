#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/StaticCallbackList.h"
#include "engine/reflect/TypeInfo.h"
#include "kit/utilities/audio/SFXAudioClip.h"

class EntourageManager;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Makes new follower ants at a spawn point and hands them to the swarm, which counts each one in
// the stored follower count. Scene content binds Spawn (a consumption area's fulfilment, say).
class FollowersSpawner : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // After every Spawn call, whether or not it made an ant; analytics listens. Emptied when the
    // runtime shuts down.
    static inline engine::StaticCallbackList<> OnFollowersSpawned;

    // --- settings ---

    // The follower ant to copy: a Follower on its root.
    engine::Ref<engine::GameObject> followerTemplate;
    // Position and rotation of new ants; the spawner's own when unset.
    engine::Ref<engine::Transform> spawnPoint;
    // Played once for every Spawn call that made at least one ant, if its clip is set.
    ZUtilities::SFXAudioClip spawnAudio;

    // Finds the swarm: the first one in the scene.
    void Start() override;

    // Makes `count` ants (none for 0 or less) and adds each to the swarm.
    void Spawn(int count);

    EntourageManager* GetEntourageManager() const { return entourageManager.Get(); }

private:
    EntourageManager* Manager();
    // One ant, or none (logged) when the settings do not allow it.
    bool SpawnOne(EntourageManager& swarm);

    // --- state ---
    engine::Ref<EntourageManager> entourageManager;
};
