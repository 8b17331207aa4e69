/*
 * Spreads the swarm over random points in a circle or along line segments, and later lets it trail
 * the leader again. PositionFollowers asks GetPoints for as many points as there are followers and
 * hands the list to the EntourageManager, which sends the ants. Prepare has to run before that,
 * since it finds the manager and works out each segment's share.
 */
#include "game/swarm/FollowersPositioner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

const engine::TypeInfo& FollowersPositioner::typeInfo =
    engine::Reflect<FollowersPositioner>("FollowersPositioner")
        .Base<engine::Component>()
        .Field("positioningType", &FollowersPositioner::positioningType)
        .Field("segments", &FollowersPositioner::segments)
        .Field("radius", &FollowersPositioner::radius)
        .Operation("ReleaseFollowers", &FollowersPositioner::ReleaseFollowers);

void FollowersPositioner::Start() { Prepare(); }

void FollowersPositioner::Prepare() {
    // Set before the lookup, so a search that finds no manager is not repeated by Manager(). Start
    // still runs all of this again, which is harmless because every value is worked out afresh.
    prepared = true;
    entourageManager = GetGameObject()->GetRuntime()->FindFirst<EntourageManager>();
    float total = 0.0f;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        LineSegment& segment = segments[i];
        if (!segment.IsComplete())
            engine::Log::Error("FollowersPositioner on '" + GetGameObject()->Name() + "': segment " +
                               std::to_string(i) +
                               " lacks its start or end point; its ants stand at the positioner.");
        segment.CalculteLength();
        total += segment.Length;
    }
    // With no length anywhere the shares would be 0 / 0: every segment then takes an equal share.
    const float even = segments.empty() ? 0.0f : 1.0f / static_cast<float>(segments.size());
    for (LineSegment& segment : segments) {
        // Lengths 3 and 1 give 0.75 and 0.25; two segments without length get 0.5 each.
        segment.PercentageOfTotalLine = total > 0.0f ? segment.Length / total : even;
    }
}

EntourageManager* FollowersPositioner::Manager() {
    if (!prepared) Prepare();
    return entourageManager.Get();
}

std::vector<int> FollowersPositioner::GetShares(int count) const {
    std::vector<int> shares;
    int remaining = std::max(count, 0);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const bool last = i + 1 == segments.size();
        const float share = std::floor(segments[i].PercentageOfTotalLine * static_cast<float>(count));
        // The last segment takes what rounding down left over, so the shares add up to count: 10
        // ants at 0.75 and 0.25 become 7 and 3. The clamp keeps remaining from going below zero
        // and turns a negative count into zeros.
        const int k = last ? remaining : std::clamp(static_cast<int>(share), 0, remaining);
        shares.push_back(k);
        remaining -= k;
    }
    return shares;
}

std::vector<engine::Vector3> FollowersPositioner::GetPoints(int count) const {
    std::vector<engine::Vector3> points;
    const engine::Vector3 here = GetTransform()->Position();
    if (positioningType == PositionType::Circle) {
        for (int i = 0; i < count; ++i) {
            const engine::Vector2 u = engine::Random::InsideUnitCircle();
            points.push_back(here + engine::Vector3(u.x * radius, 0.0f, u.y * radius));
        }
        return points;
    }
    const std::vector<int> shares = GetShares(count);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Points come out segment by segment, and point i goes to follower i: with shares 7 and 3,
        // followers 0 to 6 stand on the first segment and 7 to 9 on the second.
        for (int j = 0; j < shares[i]; ++j) {
            points.push_back(segments[i].IsComplete() ? segments[i].PointAt(j, shares[i]) : here);
        }
    }
    return points;
}

void FollowersPositioner::PositionFollowers(
    EntourageManager::FollowerReachedCallback onFollowerReachedPosition,
    engine::Callback<> onAllFollowersReachedPosition) {
    // Comes before GetPoints because it also runs Prepare when Start has not yet, and GetPoints
    // reads the shares set there.
    EntourageManager* swarm = Manager();
    if (swarm == nullptr) {
        engine::Log::Error("FollowersPositioner on '" + GetGameObject()->Name() +
                           "': there is no EntourageManager to lay out.");
        return;
    }
    // An empty swarm needs no points, so only a swarm with followers is reported. The list is then
    // empty and the all-arrived callback never comes.
    if (positioningType == PositionType::Segments && segments.empty() && swarm->GetEntourageCount() > 0)
        engine::Log::Error("FollowersPositioner on '" + GetGameObject()->Name() +
                           "' has no segments: the ants are sent nowhere.");
    swarm->SetEntouragePositions(GetPoints(swarm->GetEntourageCount()), std::move(onFollowerReachedPosition),
                                 std::move(onAllFollowersReachedPosition));
}

void FollowersPositioner::ReleaseFollowers() {
    EntourageManager* swarm = Manager();
    if (swarm == nullptr) return;
    // Trailing on, every follower in formation, every target its slot.
    swarm->StartFollowingPlayer();
}
