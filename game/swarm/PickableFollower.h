#pragma once

#include "engine/reflect/TypeInfo.h"
#include "game/items/Pickable.h"

#include <string>

// A follower ant lying in the level: when the leader picks it up it joins the swarm (and the
// stored count). Only the pickable part goes after the pick-up; the ant stays, now a follower.
//
// The swarm comes back from the stored count when the level is loaded again, so an ant with an
// `id` also remembers, per level number, that it was picked: it then stays out of the level
// instead of lying there to be counted a second time. Without an id nothing is remembered.
class PickableFollower : public Pickable {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    std::string id;

    // An ant picked before in this level leaves it: it is one of the swarm already.
    void Start() override;
    // Joins this ant's Follower to the first swarm in the scene, remembers the pick-up, then the
    // usual pick-up.
    void Pickup() override;

    // "<level>_<id>_PICKED", or empty without an id.
    std::string PickedKey() const;
};
