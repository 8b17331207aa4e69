#include "game/swarm/PickableFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"

const engine::TypeInfo& PickableFollower::typeInfo =
    engine::Reflect<PickableFollower>("PickableFollower").Base<Pickable>();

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
    }
    Pickable::Pickup();
}
