#pragma once

#include "engine/events/Callback.h"
#include "values/FloatAnimationData.h"

// A request for the flying-units animation: units pop up at one end of a curved trail and fly to
// the other, one after another.
class FloatUnitTrailAnimationData : public FloatAnimationData {
public:
    // Units spin about their up axis while they fly.
    bool EnableRotation = false;
    // The trail starts where its start point was when the request came, instead of following it.
    bool DisableStickingToEmitter = false;
    // Called when the last unit starts flying; may be absent.
    engine::Callback<> OnAllUnitsSpawned;
    // Called when the first unit starts flying; may be absent.
    engine::Callback<> OnFirstUnitSpawned;

    FloatUnitTrailAnimationData() = default;
    FloatUnitTrailAnimationData(float delay, float change, engine::Callback<> onComplete,
                                engine::Callback<> onAllUnitsSpawned);
    FloatUnitTrailAnimationData(float delay, float change, bool enableRotation, bool disableStickingToEmitter,
                                engine::Callback<> onComplete, engine::Callback<> onAllUnitsSpawned,
                                engine::Callback<> onFirstUnitSpawned);
};
