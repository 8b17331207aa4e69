/*
 * Fills easing settings records in three ways: all blocks at their defaults, one given block
 * beside three default ones, or exactly the blocks passed in. The single-block constructors first
 * delegate to the default constructor, which makes all four blocks present, and then replace the
 * one they were given.
 */
#include "kit/utilities/easing/EasingEquationsParameters.h"

#include <utility>

namespace ZUtilities {

EasingEquationsParameters::CustomParameters::CustomParameters() = default;

EasingEquationsParameters::EaseInOutParameters::EaseInOutParameters() = default;

EasingEquationsParameters::EaseInOutParameters::EaseInOutParameters(int easingPower)
    : EasingPower(easingPower) {}

EasingEquationsParameters::EaseInOutBackParameters::EaseInOutBackParameters() = default;

EasingEquationsParameters::EaseInOutBackParameters::EaseInOutBackParameters(float backPower)
    : BackPower(backPower) {}

EasingEquationsParameters::EaseInOutElasticParameters::EaseInOutElasticParameters() = default;

EasingEquationsParameters::EaseInOutElasticParameters::EaseInOutElasticParameters(float elasticityPower)
    : ElasticityPower(elasticityPower) {}

// std::in_place builds a default block inside each optional. Without it the optionals would start
// empty, and GetEaseFloat would log a missing block and ease linearly for the types that read one.
EasingEquationsParameters::EasingEquationsParameters()
    : Custom(std::in_place),
      EaseInOut(std::in_place),
      EaseInOutBack(std::in_place),
      EaseInOutElastic(std::in_place) {}

EasingEquationsParameters::EasingEquationsParameters(CustomParameters custom) : EasingEquationsParameters() {
    // A delegating constructor may not initialise members itself, so the block is assigned in the
    // body.
    Custom = std::move(custom);
}

EasingEquationsParameters::EasingEquationsParameters(EaseInOutParameters easeInOut)
    : EasingEquationsParameters() {
    EaseInOut = easeInOut;
}

EasingEquationsParameters::EasingEquationsParameters(EaseInOutBackParameters easeInOutBack)
    : EasingEquationsParameters() {
    EaseInOutBack = easeInOutBack;
}

EasingEquationsParameters::EasingEquationsParameters(EaseInOutElasticParameters easeInOutElastic)
    : EasingEquationsParameters() {
    EaseInOutElastic = easeInOutElastic;
}

// Nothing is filled in here: an optional passed empty stays empty.
EasingEquationsParameters::EasingEquationsParameters(
    std::optional<CustomParameters> custom, std::optional<EaseInOutParameters> easeInOut,
    std::optional<EaseInOutBackParameters> easeInOutBack,
    std::optional<EaseInOutElasticParameters> easeInOutElastic)
    : Custom(std::move(custom)),
      EaseInOut(easeInOut),
      EaseInOutBack(easeInOutBack),
      EaseInOutElastic(easeInOutElastic) {}

}  // namespace ZUtilities
