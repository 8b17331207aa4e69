#pragma once

namespace engine {
class Transform;
}  // namespace engine

class Follower;

// How an ant that has reached its place round a block or a boss turns to it: along the forward
// direction of `lookDirection` when set, else towards `lookTarget` when set, else not at all.
class AttackFacing {
public:
    static void Turn(Follower& follower, const engine::Transform* lookDirection,
                     const engine::Transform* lookTarget, float seconds);
};
