/*
 * Adds a picked-up ant to the swarm and records that under a per-level key, which Start reads on a
 * later load to take the ant out of the level.
 */
#include "game/swarm/PickableFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/Settings.h"
#include "game/LevelContext.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"

const engine::TypeInfo& PickableFollower::typeInfo =
    engine::Reflect<PickableFollower>("PickableFollower").Base<Pickable>().Field("id", &PickableFollower::id);

std::string PickableFollower::PickedKey() const {
    if (id.empty()) return {};
    return LevelContext::LevelKeyPrefix() + id + "_PICKED";
}

void PickableFollower::Start() {
    const std::string key = PickedKey();
    // An ant already marked as picked is left active even when its key holds 1, because by then it
    // may be walking with the swarm.
    if (key.empty() || isPicked || engine::Settings::GetInt(key, 0) != 1) return;
    isPicked = true;
    GetGameObject()->SetActive(false);
}

void PickableFollower::Pickup() {
    engine::GameObject* ant = GetGameObject();
    Follower* follower = ant != nullptr ? ant->GetComponent<Follower>() : nullptr;
    EntourageManager* swarm = ant != nullptr ? ant->GetRuntime()->FindFirst<EntourageManager>() : nullptr;
    if (follower == nullptr || swarm == nullptr) {
        // Picked all the same: trying again every physics step would only repeat this line.
        engine::Log::Error(
            "PickableFollower on '" + (ant != nullptr ? ant->Name() : std::string("?")) +
            "': " + (follower == nullptr ? "it has no Follower" : "there is no EntourageManager") +
            ", so it cannot join the swarm.");
    } else {
        swarm->AddNewFollower(follower, false);
        const std::string key = PickedKey();
        // Stored only once the ant has been handed to the swarm, so a failed pick-up leaves
        // nothing for Start to find.
        if (!key.empty()) engine::Settings::SetInt(key, 1);
    }
    Pickable::Pickup();
}
