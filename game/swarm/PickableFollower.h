#pragma once

#include "engine/reflect/TypeInfo.h"
#include "game/items/Pickable.h"

// A follower ant lying in the level: when the leader picks it up it joins the swarm (and the
// stored count). Only the pickable part goes after the pick-up; the ant stays, now a follower.
class PickableFollower : public Pickable {
public:
    static const engine::TypeInfo& typeInfo;

    // Joins this ant's Follower to the first swarm in the scene, then the usual pick-up.
    void Pickup() override;
};
