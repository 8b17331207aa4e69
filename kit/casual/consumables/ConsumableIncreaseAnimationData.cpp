/*
 * Gives the settings of a gain animation their default easings and sound ranges, and describes
 * them to the reflection system. The two type descriptions are statics, built in the order they
 * stand here. The constructor sets only what needs an object with parameters, the easings and the
 * clips; the plain numbers, scales and the colour keep the initial values written in the class.
 */
#include "kit/casual/consumables/ConsumableIncreaseAnimationData.h"

#include "engine/reflect/Reflect.h"

namespace VEzidudEdevIro {

using Data = ConsumableIncreaseAnimationData;
using ZUtilities::EasingEquationsParameters;
using ZUtilities::EasingType;
using ZUtilities::FloatRange;
using ZUtilities::MotionType;
using ZUtilities::SFXAudioClip;

namespace {

// Statics of one source file are initialised from top to bottom, so the enum is described before
// the class below, which has a field of it.
const engine::TypeInfo& hideStartType = engine::ReflectEnum<Data::HideStartBehaviour>("HideStartBehaviour")
                                            .Value("AfterSelfShow", Data::HideStartBehaviour::AfterSelfShow)
                                            .Value("AfterAllShow", Data::HideStartBehaviour::AfterAllShow);

// A clip setting without a sound: the clip is null, but the ranges are in place, so only the clip
// has to be assigned.
SFXAudioClip Quiet(float minVolume, float maxVolume) {
    return SFXAudioClip(nullptr, FloatRange(minVolume, maxVolume), FloatRange(0.8f, 1.2f));
}

}  // namespace

// Covers every data member of the class, so a new setting needs a line here as well to be
// reflected. The strings repeat the member names letter for letter, odd spellings included.
const engine::TypeInfo& Data::typeInfo =
    engine::Reflect<Data>("ConsumableIncreaseAnimationData")
        .Field("VisualsPer100Units", &Data::VisualsPer100Units)
        .Field("MinimumVisualUnits", &Data::MinimumVisualUnits)
        .Field("MaximumVisualUnits", &Data::MaximumVisualUnits)
        .Field("ShowingAnimationStartDelay", &Data::ShowingAnimationStartDelay)
        .Field("ShowingUnitsCustomPosition", &Data::ShowingUnitsCustomPosition)
        .Field("ShowingUnitsScale", &Data::ShowingUnitsScale)
        .Field("ShowingSignleUnitDuration", &Data::ShowingSignleUnitDuration)
        .Field("ShowingUnitsInterval", &Data::ShowingUnitsInterval)
        .Field("ShowingUnitsRadiusPercentage", &Data::ShowingUnitsRadiusPercentage)
        .Field("ShowEasingType", &Data::ShowEasingType)
        .Field("UnitsHideStartBehaviour", &Data::UnitsHideStartBehaviour)
        .Field("HidingUnitsDelay", &Data::HidingUnitsDelay)
        .Field("HidingUnitsInterval", &Data::HidingUnitsInterval)
        .Field("MoveToBar", &Data::MoveToBar)
        .Field("ReachBarUnitsScale", &Data::ReachBarUnitsScale)
        .Field("HidingUnitsMovementDuration", &Data::HidingUnitsMovementDuration)
        .Field("HidingSignleUnitDuration", &Data::HidingSignleUnitDuration)
        .Field("MoveEasingType", &Data::MoveEasingType)
        .Field("HideEasingType", &Data::HideEasingType)
        .Field("BarInreasingColor", &Data::BarInreasingColor)
        .Field("BarUnitIconIncreaseScale", &Data::BarUnitIconIncreaseScale)
        .Field("SingleUnitShowAC", &Data::SingleUnitShowAC)
        .Field("SingleUnitMoveAC", &Data::SingleUnitMoveAC)
        .Field("SingleUnitHideAC", &Data::SingleUnitHideAC)
        .Field("SingleUnitSoundSkips", &Data::SingleUnitSoundSkips)
        .Field("GroupShowAC", &Data::GroupShowAC)
        .Field("GroupMoveAC", &Data::GroupMoveAC)
        .Field("GroupHideAC", &Data::GroupHideAC);

// Icons show with an elastic overshoot, draw back a little before they fly to the bar, and vanish
// with a plain ease-out. Single clips get a volume range of 0.5 to 0.6, below the 0.8 to 1.0 of
// the group clips.
Data::ConsumableIncreaseAnimationData()
    : ShowEasingType(MotionType::EaseOutElastic,
                     EasingEquationsParameters(EasingEquationsParameters::EaseInOutElasticParameters(0.4f))),
      MoveEasingType(MotionType::EaseInBack,
                     EasingEquationsParameters(EasingEquationsParameters::EaseInOutBackParameters(0.9f))),
      HideEasingType(MotionType::EaseOut, EasingEquationsParameters()),
      SingleUnitShowAC(Quiet(0.5f, 0.6f)),
      SingleUnitMoveAC(Quiet(0.5f, 0.6f)),
      SingleUnitHideAC(Quiet(0.5f, 0.6f)),
      GroupShowAC(Quiet(0.8f, 1.0f)),
      GroupMoveAC(Quiet(0.8f, 1.0f)),
      GroupHideAC(Quiet(0.8f, 1.0f)) {}

}  // namespace VEzidudEdevIro
