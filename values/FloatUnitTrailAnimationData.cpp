/*
 * Builds trail requests from different sets of options. The four parameterised constructors take
 * 4, 7, 5 and 8 arguments, so the argument count alone tells the overloads apart. The two with a
 * point of interest delegate to the two without one, and each passes delay, change and the
 * completion callback to the base.
 */
#include "values/FloatUnitTrailAnimationData.h"

#include <utility>

// Leaves both flags false, PointOfInterest empty and OnFirstUnitSpawned absent, as their member
// defaults say.
FloatUnitTrailAnimationData::FloatUnitTrailAnimationData(float delay, float change,
                                                         engine::Callback<> onComplete,
                                                         engine::Callback<> onAllUnitsSpawned)
    : FloatAnimationData(delay, change, std::move(onComplete)),
      OnAllUnitsSpawned(std::move(onAllUnitsSpawned)) {}

// The callbacks come by value and are moved on, so a temporary passed by the caller is not copied
// again here.
FloatUnitTrailAnimationData::FloatUnitTrailAnimationData(float delay, float change, bool enableRotation,
                                                         bool disableStickingToEmitter,
                                                         engine::Callback<> onComplete,
                                                         engine::Callback<> onAllUnitsSpawned,
                                                         engine::Callback<> onFirstUnitSpawned)
    : FloatAnimationData(delay, change, std::move(onComplete)),
      EnableRotation(enableRotation),
      DisableStickingToEmitter(disableStickingToEmitter),
      OnAllUnitsSpawned(std::move(onAllUnitsSpawned)),
      OnFirstUnitSpawned(std::move(onFirstUnitSpawned)) {}

FloatUnitTrailAnimationData::FloatUnitTrailAnimationData(float delay, float change,
                                                         engine::RectTransform* pointOfInterest,
                                                         engine::Callback<> onComplete,
                                                         engine::Callback<> onAllUnitsSpawned)
    : FloatUnitTrailAnimationData(delay, change, std::move(onComplete), std::move(onAllUnitsSpawned)) {
    // Assigned in the body because a delegating constructor may not initialise members of its own
    // in the initialiser list.
    PointOfInterest = pointOfInterest;
}

FloatUnitTrailAnimationData::FloatUnitTrailAnimationData(float delay, float change,
                                                         engine::RectTransform* pointOfInterest,
                                                         bool enableRotation, bool disableStickingToEmitter,
                                                         engine::Callback<> onComplete,
                                                         engine::Callback<> onAllUnitsSpawned,
                                                         engine::Callback<> onFirstUnitSpawned)
    : FloatUnitTrailAnimationData(delay, change, enableRotation, disableStickingToEmitter,
                                  std::move(onComplete), std::move(onAllUnitsSpawned),
                                  std::move(onFirstUnitSpawned)) {
    // Runs after the delegated constructor has finished, so it replaces the empty default set
    // there and touches no flag or callback.
    PointOfInterest = pointOfInterest;
}
