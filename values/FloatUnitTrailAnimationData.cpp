#include "values/FloatUnitTrailAnimationData.h"

#include <utility>

FloatUnitTrailAnimationData::FloatUnitTrailAnimationData(float delay, float change,
                                                         engine::Callback<> onComplete,
                                                         engine::Callback<> onAllUnitsSpawned)
    : FloatAnimationData(delay, change, std::move(onComplete)),
      OnAllUnitsSpawned(std::move(onAllUnitsSpawned)) {}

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
