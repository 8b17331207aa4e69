#pragma once

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/ui/RectTransform.h"
#include "kit/utilities/pools/DynamicPool.h"
#include "values/FloatUnitTrailAnimationData.h"
#include "values/animations/EffectController.h"
#include "values/animations/FloatAnimationUnit.h"
#include "values/animations/FloatAnimator.h"

#include <memory>

// Shows a change of a value as a stream of its icons flying along a curve: a gain from the point
// of interest to the value's main display, a loss from the display away. The first icon carries
// a trail; the display counts to the new value when the first icon lands (a gain) or leaves (a
// loss), and the target icon springs on every arrival.
//
// The units live under a screen canvas, so the trail and sparkles of the effect draw over the
// UI. Distances along the flight are measured in canvas widths: a flight across the whole canvas
// lasts `durationToScreenWidth` seconds on any screen.
class FloatUnitTrailAnimator : public FloatAnimator {
public:
    static const engine::TypeInfo& typeInfo;

    class FloatAnimationUnitPool : public ZUtilities::DynamicPool<FloatAnimationUnit> {
    public:
        static const engine::TypeInfo& typeInfo;
    };
    class EffectControllerPool : public ZUtilities::DynamicPool<EffectController> {
    public:
        static const engine::TypeInfo& typeInfo;
    };

    // --- settings ---
    // The screen canvas's rectangle: the default far end, and what left and right are told by.
    engine::Ref<engine::RectTransform> canvas;
    // How far the curve bows sideways, per canvas width of distance, in canvas units.
    float bezierShiftingPower = -300.0f;
    // Seconds of flight per canvas width of distance.
    float durationToScreenWidth = 1.0f;
    FloatAnimationUnitPool unitsPool;
    EffectControllerPool effectsPool;

    void Awake() override;

    void CoordinateAnimation(const std::shared_ptr<FloatAnimationData>& animationData) override;
    const std::type_info& GetDataType() const override { return typeid(FloatUnitTrailAnimationData); }

    void AnimateIncrease(const std::shared_ptr<FloatUnitTrailAnimationData>& data);
    void AnimateDecrease(const std::shared_ptr<FloatUnitTrailAnimationData>& data);

    // Flights under way.
    int RunningTrails() const { return runningTrails_; }

private:
    struct Trail;
    engine::Routine AnimatingTrail(engine::Ref<engine::RectTransform> startPoint,
                                   engine::Ref<engine::RectTransform> endPoint,
                                   std::shared_ptr<FloatUnitTrailAnimationData> data);
    void LaunchUnit(const std::shared_ptr<Trail>& trail, FloatAnimationUnit& unit);
    void Fly(const std::shared_ptr<Trail>& trail, engine::Ref<FloatAnimationUnit> unit, float t);
    void Arrive(const std::shared_ptr<Trail>& trail, engine::Ref<FloatAnimationUnit> unit);
    void ReactOnTarget(engine::Ref<engine::RectTransform> target, bool startOnRight);
    void RetireEffect(engine::Ref<EffectController> effect);
    engine::RectTransform* EndOfTrail(const FloatUnitTrailAnimationData& data) const;
    engine::RectTransform* DisplayIcon(const FloatUnitTrailAnimationData& data) const;
    float CanvasWidth() const;

    int runningTrails_ = 0;
};
