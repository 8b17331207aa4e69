/*
 * Turns a trail request into a flight of pooled icons between a value's main display and a far
 * point. CoordinateAnimation picks the direction from the sign of the change and starts
 * AnimatingTrail, which borrows units and an effect, waits, works out the curve and launches the
 * units at intervals. Each unit then pops, flies and lands in routines of its own. They share one
 * Trail: its spawn count decides which launch carries the effect and fires callbacks, and its
 * arrival count lets AnimatingTrail finish.
 */
#include "values/animations/FloatUnitTrailAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "kit/utilities/easing/MotionEquations.h"
#include "kit/utilities/easing/ZBezier.h"
#include "kit/utilities/routines/CompactCouroutines.h"
#include "kit/utilities/routines/Yielders.h"
#include "values/ScriptableFloat.h"
#include "values/displays/ScriptableFloatUIBase.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Seconds between launches. It equals the pop's length, so one unit sets off at about the moment
// the next one pops up.
constexpr float kUnitInterval = 0.1f;
constexpr float kPopDuration = 0.1f;
constexpr float kPopScale = 1.3f;
constexpr float kReactionDuration = 1.0f;
constexpr float kReactionScale = 1.15f;
constexpr float kReactionTilt = 10.0f;
// Degrees per second; Fly scales it by the frame time, so a frame of 0.02 s turns a unit by 8
// degrees.
constexpr float kSpinSpeed = 400.0f;
constexpr float kCountDuration = 0.5f;

using Units = std::vector<engine::Ref<FloatAnimationUnit>>;
using Effects = std::vector<engine::Ref<EffectController>>;
using UnitPool = FloatUnitTrailAnimator::FloatAnimationUnitPool;
using EffectPool = FloatUnitTrailAnimator::EffectControllerPool;

engine::Quaternion RotationAboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), engine::Vector3(0.0f, 0.0f, 1.0f));
}

}  // namespace

const engine::TypeInfo& FloatUnitTrailAnimator::FloatAnimationUnitPool::typeInfo =
    engine::Reflect<UnitPool>("FloatAnimationUnitPool")
        .Field<Units>("pool", &UnitPool::pool)
        .Field<engine::Ref<engine::Transform>>("poolHolder", &UnitPool::poolHolder)
        .Field<bool>("flexibleSize", &UnitPool::flexibleSize)
        .Field<int>("sizeLimit", &UnitPool::sizeLimit);

const engine::TypeInfo& FloatUnitTrailAnimator::EffectControllerPool::typeInfo =
    engine::Reflect<EffectPool>("EffectControllerPool")
        .Field<Effects>("pool", &EffectPool::pool)
        .Field<engine::Ref<engine::Transform>>("poolHolder", &EffectPool::poolHolder)
        .Field<bool>("flexibleSize", &EffectPool::flexibleSize)
        .Field<int>("sizeLimit", &EffectPool::sizeLimit);

const engine::TypeInfo& FloatUnitTrailAnimator::typeInfo =
    engine::Reflect<FloatUnitTrailAnimator>("FloatUnitTrailAnimator")
        .Base<FloatAnimator>()
        .Field("canvas", &FloatUnitTrailAnimator::canvas)
        .Field("bezierShiftingPower", &FloatUnitTrailAnimator::bezierShiftingPower)
        .Field("durationToScreenWidth", &FloatUnitTrailAnimator::durationToScreenWidth)
        .Field("unitsPool", &FloatUnitTrailAnimator::unitsPool)
        .Field("effectsPool", &FloatUnitTrailAnimator::effectsPool);

// What one flight shares between its units.
struct FloatUnitTrailAnimator::Trail {
    std::shared_ptr<FloatUnitTrailAnimationData> data;
    engine::Ref<engine::RectTransform> startPoint;
    engine::Ref<engine::RectTransform> endPoint;
    engine::Ref<ScriptableFloatUIBase> display;
    engine::Ref<EffectController> effect;
    // Taken before the delay, unlike the curve, which is worked out after it.
    engine::Vector3 frozenStart{0.0f};
    // Middle point of the quadratic curve, computed once per flight; it stays put even when the
    // ends move.
    engine::Vector3 control{0.0f};
    engine::Vector2 startSize{0.0f};
    engine::Vector2 targetSize{0.0f};
    float flightDuration = 0.0f;
    // Whether units change from the start's size to the end's on the way.
    bool resize = false;
    bool startIsCanvas = false;
    bool endIsCanvas = false;
    // Units really obtained from the pool. For a flight, arrived never exceeds spawned, and
    // spawned never exceeds count.
    int count = 0;
    int spawned = 0;
    int arrived = 0;
};

void FloatUnitTrailAnimator::Awake() {
    unitsPool.Initialize();
    effectsPool.Initialize();
}

void FloatUnitTrailAnimator::CoordinateAnimation(const std::shared_ptr<FloatAnimationData>& animationData) {
    auto data = std::dynamic_pointer_cast<FloatUnitTrailAnimationData>(animationData);
    if (!data) return;
    // A change of 0 or NaN takes neither branch, so no routine starts and none of the request's
    // callbacks is called.
    if (data->Change > 0.0f) {
        AnimateIncrease(data);
    } else if (data->Change < 0.0f) {
        AnimateDecrease(data);
    }
}

engine::RectTransform* FloatUnitTrailAnimator::EndOfTrail(const FloatUnitTrailAnimationData& data) const {
    // Null when neither the point of interest nor the canvas is set; the callers check for that.
    return data.PointOfInterest ? data.PointOfInterest.Get() : canvas.Get();
}

engine::RectTransform* FloatUnitTrailAnimator::DisplayIcon(const FloatUnitTrailAnimationData& data) const {
    // Each link may be missing: the value, its main display or that display's icon. The log names
    // the value's id where there is one, and the null result makes the callers give up.
    ScriptableFloat* value = data.SFloat.Get();
    ScriptableFloatUIBase* display = value != nullptr ? value->GetMainVisual() : nullptr;
    engine::RectTransform* icon = display != nullptr ? display->GetIconRT() : nullptr;
    if (icon == nullptr) {
        engine::Log::Error("FloatUnitTrailAnimator on '" + GetGameObject()->Name() + "': " +
                           (value != nullptr ? "'" + value->GetID() + "'" : std::string("the value")) +
                           " has no main display with an icon to fly to; mark one display as main.");
    }
    return icon;
}

void FloatUnitTrailAnimator::AnimateIncrease(const std::shared_ptr<FloatUnitTrailAnimationData>& data) {
    engine::RectTransform* icon = DisplayIcon(*data);
    engine::RectTransform* far = EndOfTrail(*data);
    if (icon == nullptr || far == nullptr) return;
    // A gain flies from the far point to the display.
    StartRoutine(AnimatingTrail(far, icon, data));
}

void FloatUnitTrailAnimator::AnimateDecrease(const std::shared_ptr<FloatUnitTrailAnimationData>& data) {
    engine::RectTransform* icon = DisplayIcon(*data);
    engine::RectTransform* far = EndOfTrail(*data);
    if (icon == nullptr || far == nullptr) return;
    // A loss flies the other way, from the display to the far point.
    StartRoutine(AnimatingTrail(icon, far, data));
}

float FloatUnitTrailAnimator::CanvasWidth() const {
    engine::RectTransform* rect = canvas.Get();
    const float width = rect != nullptr ? rect->ScreenRect().width : 0.0f;
    // The caller divides by this, so a missing or collapsed canvas counts as one unit wide instead
    // of zero.
    return width > 1.0f ? width : 1.0f;
}

engine::Routine FloatUnitTrailAnimator::AnimatingTrail(engine::Ref<engine::RectTransform> startPoint,
                                                       engine::Ref<engine::RectTransform> endPoint,
                                                       std::shared_ptr<FloatUnitTrailAnimationData> data) {
    ScriptableFloat* value = data->SFloat.Get();
    if (value == nullptr || !startPoint || !endPoint) co_return;
    // Counted only after the early return, so both later exits have to take it back.
    ++runningTrails_;
    auto trail = std::make_shared<Trail>();
    trail->data = data;
    trail->startPoint = startPoint;
    trail->endPoint = endPoint;
    trail->display = value->GetMainVisual();
    trail->frozenStart = startPoint->Position();
    // One unit per whole point of change: -3.7 gives 3 units, 0.5 gives none. With none, the
    // routine still waits out the delay and calls OnComplete.
    const int wanted = static_cast<int>(std::trunc(std::abs(data->Change)));
    Units units = unitsPool.RequestUnits(wanted, nullptr, false);
    // The later loops go by what the pool handed over, not by what was wanted; waiting for units
    // that never came would not end.
    trail->count = static_cast<int>(units.size());
    if (trail->count > 0) {
        EffectController* effect = effectsPool.RequestUnit(nullptr, false);
        trail->effect = effect;
        if (effect != nullptr) {
            effect->SetColor(value->GetMainColor());
            // Longer flights leave longer trails within limits: 1 unit gives 0.12, raised to 0.25
            // s; 5 give 0.6 s; 9 give 1.08, cut to 1 s.
            effect->SetTrailTime(std::clamp(static_cast<float>(trail->count) * 0.12f, 0.25f, 1.0f));
        }
    }
    value->GetValue();
    co_await ZUtilities::Yielders::GetWaitForSeconds(data->Delay);
    // Either end may have been destroyed during the wait. Nothing has been launched yet, so no
    // landing will return the borrowed objects; they go back here, and OnComplete is not called.
    if (!startPoint || !endPoint) {
        unitsPool.ReleaseUnits(units, true);
        if (trail->effect) effectsPool.ReleaseUnit(trail->effect, true);
        --runningTrails_;
        co_return;
    }

    // Read again after the delay because the ends may have moved.
    const engine::Vector3 start = startPoint->Position();
    const engine::Vector3 end = endPoint->Position();
    const float canvasWidth = CanvasWidth();
    // Measured in canvas widths, so duration and bend keep their proportions on other screen
    // sizes: 540 across a canvas 1080 wide is 0.5, and the flight lasts half of
    // durationToScreenWidth.
    const float distance = glm::length(end - start) / canvasWidth;
    trail->startIsCanvas = startPoint == canvas;
    trail->endIsCanvas = endPoint == canvas;
    trail->startSize = startPoint->Size();
    trail->targetSize = endPoint->Size();
    trail->flightDuration = durationToScreenWidth * distance;
    ScriptableFloatUIBase* display = trail->display.Get();
    // The canvas is excluded at both ends because its size covers the whole screen and would blow
    // the icon up.
    trail->resize =
        display != nullptr && display->IsIconTrue() && !trail->startIsCanvas && !trail->endIsCanvas;
    const engine::Vector3 mid = (start + end) * 0.5f;
    engine::Vector3 side = glm::cross(mid - start, engine::Vector3(0.0f, 0.0f, 1.0f));
    // When the ends coincide there is no direction to normalise; a zero side keeps the control
    // point in the middle instead of making it NaN.
    side = glm::length(side) > 1e-6f ? glm::normalize(side) : engine::Vector3(0.0f);
    const float canvasX = canvas ? canvas->Position().x : 0.0f;
    const bool startOnRight = start.x > canvasX;
    // The sign mirrors the bend between the halves of the screen. From (800, 100) to (200, 700) on
    // a canvas centred at x 540, side is (0.7, 0.7) and sign is -1, so the control point moves to
    // the lower left: units first go across, then up.
    const float sign = start.y < end.y ? (startOnRight ? -1.0f : 1.0f) : (startOnRight ? 1.0f : -1.0f);
    const float canvasScale = canvas ? canvas->GetTransform()->LossyScale().x : 1.0f;
    trail->control = mid + side * (sign * distance * bezierShiftingPower * canvasScale);

    for (int i = 0; i < trail->count; ++i) {
        if (FloatAnimationUnit* unit = units[static_cast<std::size_t>(i)].Get()) LaunchUnit(trail, *unit);
        co_await ZUtilities::Yielders::GetWaitForSeconds(kUnitInterval);
    }
    while (trail->arrived < trail->count) co_await engine::NextFrame{};
    if (trail->count == 0 && trail->effect) effectsPool.ReleaseUnit(trail->effect, true);
    // Lowered before OnComplete, so the callback already finds this flight finished.
    --runningTrails_;
    if (data->OnComplete) data->OnComplete();
}

void FloatUnitTrailAnimator::LaunchUnit(const std::shared_ptr<Trail>& trail, FloatAnimationUnit& unit) {
    ScriptableFloat* value = trail->data->SFloat.Get();
    if (value != nullptr) unit.SetSprite(value->GetIcon());
    engine::Transform* transform = unit.GetTransform();
    // Pooled units come back with the spin of their last flight; this is the identity, with w
    // first.
    transform->SetRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    if (trail->startPoint) transform->SetPosition(trail->startPoint->Position());
    if (engine::RectTransform* rect = unit.GetMainRT()) {
        // A unit takes the start's size, or the end's when it starts at the canvas. When both ends
        // are the canvas it keeps its own.
        if (!trail->startIsCanvas) {
            rect->SetSizeDelta(trail->startSize);
        } else if (!trail->endIsCanvas) {
            rect->SetSizeDelta(trail->targetSize);
        }
    }
    // The callbacks below outlive this call, so they hold references they can test rather than the
    // raw unit.
    engine::Ref<FloatAnimationUnit> ref(&unit);
    const auto pop = [ref](float t) {
        if (!ref) return;
        // Rises to 1 at half time and falls back to 0: at t 0.25, k is 0.5 and the scale 1.15; at
        // 0.5 it peaks at 1.3; at 1 it is 1 again.
        const float k = t < 0.5f ? t / 0.5f : (1.0f - t) / 0.5f;
        const float s = 1.0f + (kPopScale - 1.0f) * k;
        ref->GetTransform()->SetLocalScale(engine::Vector3(s));
    };
    // Handed to the pop routine rather than run here, after picture, position and size have been
    // set.
    const auto show = [ref] {
        if (ref) ref->GetGameObject()->SetActive(true);
    };
    engine::Ref<FloatUnitTrailAnimator> self(this);
    const auto launch = [self, trail, ref] {
        if (!self || !ref) return;
        ref->GetTransform()->SetLocalScale(engine::Vector3(1.0f));
        ++trail->spawned;
        FloatUnitTrailAnimationData& data = *trail->data;
        if (trail->spawned == 1) {
            if (EffectController* effect = trail->effect.Get()) {
                // Parented to the first unit, the effect travels along without any code in Fly.
                effect->GetTransform()->SetParent(ref->GetTransform(), false);
                effect->GetTransform()->SetLocalPosition(engine::Vector3(0.0f));
                effect->GetGameObject()->SetActive(true);
                // Cleared after the move, or the trail would draw a streak from where the effect
                // last stood.
                effect->ClearTrail();
            }
            // A loss counts down as its first unit leaves; a gain waits for the first landing in
            // Arrive.
            if (data.Change < 0.0f && trail->display) trail->display->AnimateToCurrentValue(kCountDuration);
            if (data.OnFirstUnitSpawned) data.OnFirstUnitSpawned();
        }
        // With a single unit this fires in the same launch, right after OnFirstUnitSpawned.
        if (trail->spawned == trail->count && data.OnAllUnitsSpawned) data.OnAllUnitsSpawned();
        const auto fly = [self, trail, ref](float t) {
            if (self) self->Fly(trail, ref, t);
        };
        const auto land = [self, trail, ref] {
            if (self) self->Arrive(trail, ref);
        };
        ZUtilities::CompactCouroutines::StartCompactCoroutine(*self, 0.0f, trail->flightDuration, fly,
                                                              nullptr, land);
    };
    ZUtilities::CompactCouroutines::StartCompactCoroutine(*this, 0.0f, kPopDuration, pop, show, launch);
}

void FloatUnitTrailAnimator::Fly(const std::shared_ptr<Trail>& trail, engine::Ref<FloatAnimationUnit> unit,
                                 float t) {
    FloatAnimationUnit* flying = unit.Get();
    if (flying == nullptr) return;
    if (trail->resize) {
        if (engine::RectTransform* rect = flying->GetMainRT()) {
            rect->SetSizeDelta(trail->startSize + (trail->targetSize - trail->startSize) * t);
        }
    }
    // Following the start moves the whole curve with it. The frozen position also takes over when
    // the start disappears in mid-flight.
    const engine::Vector3 from = trail->data->DisableStickingToEmitter || !trail->startPoint
                                     ? trail->frozenStart
                                     : trail->startPoint->Position();
    // If the target is gone, the curve ends where it began, so the unit still finishes and lands.
    const engine::Vector3 to = trail->endPoint ? trail->endPoint->Position() : from;
    engine::Transform* transform = flying->GetTransform();
    transform->SetPosition(ZUtilities::ZBezier::GetPointOnQuadraticCurve(t, from, trail->control, to));
    if (trail->data->EnableRotation) {
        const float degrees = kSpinSpeed * engine::Time::DeltaTime();
        // Multiplied on the right, the turn is about the unit's own up axis, whatever its present
        // rotation.
        transform->SetLocalRotation(transform->LocalRotation() *
                                    glm::angleAxis(glm::radians(degrees), engine::Vector3(0.0f, 1.0f, 0.0f)));
    }
}

void FloatUnitTrailAnimator::Arrive(const std::shared_ptr<Trail>& trail,
                                    engine::Ref<FloatAnimationUnit> unit) {
    // AnimatingTrail polls this count, so it goes up even when the unit or the target no longer
    // exists.
    ++trail->arrived;
    if (trail->arrived == 1) {
        // Has to precede the unit's release below: the effect is still a child of the first unit
        // and would go back to the pool with it.
        if (trail->effect) RetireEffect(trail->effect);
        if (trail->data->Change > 0.0f && trail->display)
            trail->display->AnimateToCurrentValue(kCountDuration);
    }
    if (trail->endPoint) {
        const float canvasX = canvas ? canvas->Position().x : 0.0f;
        const bool startOnRight = trail->startPoint && trail->startPoint->Position().x > canvasX;
        ReactOnTarget(trail->endPoint, startOnRight);
    }
    if (unit) unitsPool.ReleaseUnit(unit, true);
}

void FloatUnitTrailAnimator::RetireEffect(engine::Ref<EffectController> effect) {
    EffectController* controller = effect.Get();
    if (controller == nullptr) return;
    // Left where it is, under the canvas, to burst and fade.
    controller->GetTransform()->SetParent(effectsPool.Holder(), true);
    // The last burst goes out before the system stops; the release then waits for the effect's
    // lifetime so that particles and trails can fade.
    controller->EmitPS(4);
    controller->StopPS();
    engine::Ref<FloatUnitTrailAnimator> self(this);
    const auto done = [self, effect] {
        if (!self || !effect) return;
        effect->ClearTrail();
        self->effectsPool.ReleaseUnit(effect, true);
    };
    ZUtilities::CompactCouroutines::StartCompactCoroutine(*this, controller->GetMaximumLifetime(), 0.0f,
                                                          nullptr, nullptr, done);
}

void FloatUnitTrailAnimator::ReactOnTarget(engine::Ref<engine::RectTransform> target, bool startOnRight) {
    const engine::Quaternion tilt = RotationAboutZ(startOnRight ? -kReactionTilt : kReactionTilt);
    const engine::Quaternion none(1.0f, 0.0f, 0.0f, 0.0f);
    const engine::Vector3 normal(1.0f);
    const engine::Vector3 grown(kReactionScale);
    // The first tenth grows the target and tilts it, so t 0.05 gives a scale of 1.075. The rest
    // eases back elastically and overshoots: an e of 1.2 gives 1.15 - 0.15 * 1.2 = 0.97 and a
    // slight tilt the other way.
    const auto react = [target, tilt, none, normal, grown](float t) {
        if (!target) return;
        engine::Transform* transform = target->GetTransform();
        if (t < 0.1f) {
            const float k = t / 0.1f;
            transform->SetLocalScale(normal + (grown - normal) * k);
            transform->SetRotation(glm::slerp(none, tilt, k));
            return;
        }
        const float e = ZUtilities::MotionEquations::EaseOutElastic((t - 0.1f) / 0.9f, 0.7f);
        transform->SetLocalScale(grown + (normal - grown) * e);
        // A weighted sum of two rotations is not of unit length, so it is normalised before use.
        transform->SetRotation(glm::normalize(tilt * (1.0f - e) + none * e));
    };
    // Rest is a fixed scale of 1 and no rotation, not a state read from the target. Landings can
    // come 0.1 s apart while a reaction lasts 1 s, so a reading could catch the target half grown.
    const auto settle = [target, normal, none] {
        if (!target) return;
        target->GetTransform()->SetLocalScale(normal);
        target->GetTransform()->SetRotation(none);
    };
    ZUtilities::CompactCouroutines::StartCompactCoroutine(*this, 0.0f, kReactionDuration, react, nullptr,
                                                          settle);
}
