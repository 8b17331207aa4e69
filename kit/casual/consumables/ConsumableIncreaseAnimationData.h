#pragma once

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "kit/utilities/audio/SFXAudioClip.h"
#include "kit/utilities/easing/EasingType.h"

#include <optional>

namespace VEzidudEdevIro {

// How a gain of a consumable is shown: how many icons, where they scatter, how they show, fly to
// the bar and vanish, how the bar pulses, and the sounds of it all. Times in seconds.
class ConsumableIncreaseAnimationData {
public:
    static const engine::TypeInfo& typeInfo;

    enum class HideStartBehaviour { AfterSelfShow = 0, AfterAllShow = 1 };

    int VisualsPer100Units = 10;
    int MinimumVisualUnits = 1;
    // 0 or less: no upper bound.
    int MaximumVisualUnits = 0;
    float ShowingAnimationStartDelay = 0.0f;
    // World x, y of the scatter centre; absent: the canvas centre.
    std::optional<engine::Vector2> ShowingUnitsCustomPosition;
    engine::Vector3 ShowingUnitsScale{1.0f};
    float ShowingSignleUnitDuration = 0.75f;
    float ShowingUnitsInterval = 0.07f;
    // Of half the canvas's shorter side.
    float ShowingUnitsRadiusPercentage = 0.2f;
    ZUtilities::EasingType ShowEasingType;
    HideStartBehaviour UnitsHideStartBehaviour = HideStartBehaviour::AfterSelfShow;
    float HidingUnitsDelay = 0.0f;
    float HidingUnitsInterval = 0.07f;
    bool MoveToBar = true;
    engine::Vector3 ReachBarUnitsScale{1.0f};
    float HidingUnitsMovementDuration = 0.5f;
    float HidingSignleUnitDuration = 0.0f;
    ZUtilities::EasingType MoveEasingType;
    ZUtilities::EasingType HideEasingType;
    engine::Color BarInreasingColor{0.992f, 0.843f, 0.023f, 1.0f};
    engine::Vector3 BarUnitIconIncreaseScale{1.2f};
    ZUtilities::SFXAudioClip SingleUnitShowAC;
    ZUtilities::SFXAudioClip SingleUnitMoveAC;
    ZUtilities::SFXAudioClip SingleUnitHideAC;
    int SingleUnitSoundSkips = 1;
    ZUtilities::SFXAudioClip GroupShowAC;
    ZUtilities::SFXAudioClip GroupMoveAC;
    ZUtilities::SFXAudioClip GroupHideAC;

    ConsumableIncreaseAnimationData();
};

}  // namespace VEzidudEdevIro
