#pragma once

// What a follower ant is doing: standing still, keeping its slot in the formation, or walking to
// a point it was sent to.
enum class FollowerState { Idle = 0, FollowingFormation = 1, GoingToPos = 2 };
