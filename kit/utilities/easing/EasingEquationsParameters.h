#pragma once

#include "engine/math/AnimationCurve.h"

#include <optional>

namespace ZUtilities {

// The settings of the easing equations, one block per family; a block serves the in, out and
// in-out variants of its family. Blocks are optional so that a record can leave out the ones its
// easing never reads: Linear and the bounce family read none, and MotionEquations::GetEaseFloat
// reports a missing block that the selected type needs.
class EasingEquationsParameters {
public:
    static constexpr int kDefaultEasingPower = 2;
    static constexpr float kDefaultBackPower = 1.5f;
    static constexpr float kDefaultElasticityPower = 0.5f;

    // Custom: the designer's curve; by default the straight line from (0, 0) to (1, 1).
    struct CustomParameters {
        engine::AnimationCurve Curve;

        CustomParameters();
        friend bool operator==(const CustomParameters&, const CustomParameters&) = default;
    };

    // EaseIn, EaseOut, EaseInOut: the exponent of t (2 is quadratic, 3 cubic, ...).
    struct EaseInOutParameters {
        int EasingPower = kDefaultEasingPower;

        EaseInOutParameters();
        explicit EaseInOutParameters(int easingPower);
        friend bool operator==(const EaseInOutParameters&, const EaseInOutParameters&) = default;
    };

    // The back family: how far the motion pulls back past its ends (0 is none).
    struct EaseInOutBackParameters {
        float BackPower = kDefaultBackPower;

        EaseInOutBackParameters();
        explicit EaseInOutBackParameters(float backPower);
        friend bool operator==(const EaseInOutBackParameters&, const EaseInOutBackParameters&) = default;
    };

    // The elastic family: the oscillation period is 1 - ElasticityPower of the whole motion, so
    // values nearer 1 wobble faster. Sensible values lie between 0 and 1.
    struct EaseInOutElasticParameters {
        float ElasticityPower = kDefaultElasticityPower;

        EaseInOutElasticParameters();
        explicit EaseInOutElasticParameters(float elasticityPower);
        friend bool operator==(const EaseInOutElasticParameters&,
                               const EaseInOutElasticParameters&) = default;
    };

    std::optional<CustomParameters> Custom;
    std::optional<EaseInOutParameters> EaseInOut;
    std::optional<EaseInOutBackParameters> EaseInOutBack;
    std::optional<EaseInOutElasticParameters> EaseInOutElastic;

    // All four blocks with their defaults.
    EasingEquationsParameters();
    // The given block, and the other three with their defaults.
    explicit EasingEquationsParameters(CustomParameters custom);
    explicit EasingEquationsParameters(EaseInOutParameters easeInOut);
    explicit EasingEquationsParameters(EaseInOutBackParameters easeInOutBack);
    explicit EasingEquationsParameters(EaseInOutElasticParameters easeInOutElastic);
    // Exactly the given blocks; std::nullopt leaves one out.
    EasingEquationsParameters(std::optional<CustomParameters> custom,
                              std::optional<EaseInOutParameters> easeInOut,
                              std::optional<EaseInOutBackParameters> easeInOutBack,
                              std::optional<EaseInOutElasticParameters> easeInOutElastic);

    friend bool operator==(const EasingEquationsParameters&, const EasingEquationsParameters&) = default;
};

}  // namespace ZUtilities
