// Content registration of FollowerState, written by name or number.
#include "game/swarm/FollowerState.h"

#include "engine/reflect/Reflect.h"

namespace {

const engine::TypeInfo& followerStateType =
    engine::ReflectEnum<FollowerState>("FollowerState")
        .Value("Idle", FollowerState::Idle)
        .Value("FollowingFormation", FollowerState::FollowingFormation)
        .Value("GoingToPos", FollowerState::GoingToPos);

}  // namespace
