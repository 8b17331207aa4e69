#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/LineSegment.h"
#include "game/swarm/PositionType.h"

#include <vector>

// Lays the swarm out around something, a block or a boss under attack: along line segments, each
// taking its share of the ants by its share of the total length, or at random inside a circle
// around the positioner. While laid out the swarm does not trail the leader; ReleaseFollowers
// lets it trail again.
class FollowersPositioner : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    PositionType positioningType = PositionType::Segments;
    // The lines, in order; the last one takes what the others' shares leave over.
    std::vector<LineSegment> segments;
    // Metres, for Circle.
    float radius = 3.0f;

    // Finds the swarm and measures the segments.
    void Start() override;

    // Sends follower i to point i of the arrangement; `onFollowerReachedPosition` hears of each
    // arrival and `onAllFollowersReachedPosition` of the last one (see EntourageManager).
    void PositionFollowers(EntourageManager::FollowerReachedCallback onFollowerReachedPosition = {},
                           engine::Callback<> onAllFollowersReachedPosition = {});
    // The swarm trails the leader again, every follower back on its slot.
    void ReleaseFollowers();

    // The arrangement's points for a swarm of `count`, one per follower.
    std::vector<engine::Vector3> GetPoints(int count) const;
    // Segments' shares of a swarm of `count`, in order; they add up to `count`.
    std::vector<int> GetShares(int count) const;
    EntourageManager* GetEntourageManager() const { return entourageManager.Get(); }

private:
    void Prepare();
    EntourageManager* Manager();

    // --- state ---
    engine::Ref<EntourageManager> entourageManager;
    bool prepared = false;
};
