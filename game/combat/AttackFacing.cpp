/*
 * Turns two optional transforms into one direction and passes it with the turn time to the
 * follower's LookAtDirection.
 */
#include "game/combat/AttackFacing.h"

#include "engine/core/Transform.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/Follower.h"

void AttackFacing::Turn(Follower& follower, const engine::Transform* lookDirection,
                        const engine::Transform* lookTarget, float seconds) {
    if (lookDirection != nullptr) {
        follower.LookAtDirection(lookDirection->Forward(), seconds);
    } else if (lookTarget != nullptr) {
        // Target minus ant points from the ant to the target.
        follower.LookAtDirection(lookTarget->Position() - follower.GetTransform()->Position(), seconds);
    }
}
