#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/ui/RectTransform.h"
#include "values/FloatAnimationData.h"

// A request for the flying-units animation: units pop up at one end of a curved trail and fly to
// the other, one after another.
class FloatUnitTrailAnimationData : public FloatAnimationData {
public:
    // The far end of the trail: where a gain comes from, where a loss goes; none: the
    // animator's canvas.
    engine::Ref<engine::RectTransform> PointOfInterest;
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
    FloatUnitTrailAnimationData(float delay, float change, engine::RectTransform* pointOfInterest,
                                engine::Callback<> onComplete, engine::Callback<> onAllUnitsSpawned);
    FloatUnitTrailAnimationData(float delay, float change, engine::RectTransform* pointOfInterest,
                                bool enableRotation, bool disableStickingToEmitter,
                                engine::Callback<> onComplete, engine::Callback<> onAllUnitsSpawned,
                                engine::Callback<> onFirstUnitSpawned);
};
