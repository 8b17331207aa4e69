/*
 * Computes the pose and field of view that fit a view rectangle to the current screen aspect, and
 * applies them at once or blends towards them in a routine. Awake frames the initial view, records
 * the rest position and subscribes to the global events, which then drive CoverView, Shake and
 * Flash. Each of the three effects has its own routine handle, and a new animated request stops
 * the earlier routine of its kind. Shakes and flashes also raise a flag while they run, so that an
 * interruption by deactivation or destruction can be told from a normal end and its traces
 * removed.
 */
#include "kit/utilities/camera/ZCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Angles.h"
#include "engine/math/Rotations.h"
#include "engine/math/Vectors.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/routines/Waits.h"
#include "engine/ui/Image.h"
#include "kit/utilities/camera/GlobalCamMan.h"
#include "kit/utilities/camera/ZCameraView.h"
#include "kit/utilities/easing/MotionEquations.h"
#include "kit/utilities/routines/CompactCouroutines.h"
#include "kit/utilities/routines/Yielders.h"

#include <cmath>

namespace ZUtilities {
namespace {

// std::atan answers in radians, while the camera's field of view is in degrees.
constexpr float kRadiansToDegrees = 57.29578f;
const engine::Vector3 kWorldUp(0.0f, 1.0f, 0.0f);

using Pivot = ZCamera::Pivot;

// A corner pivot passes two of these four tests, one per axis: TopLeft keeps both top and left,
// and Frame uses the test for the axis that has space to spare. Center passes none, so it never
// shifts the camera.
bool KeepsTop(Pivot p) { return p == Pivot::Top || p == Pivot::TopLeft || p == Pivot::TopRight; }
bool KeepsBottom(Pivot p) { return p == Pivot::Bottom || p == Pivot::BottomLeft || p == Pivot::BottomRight; }
bool KeepsLeft(Pivot p) { return p == Pivot::Left || p == Pivot::TopLeft || p == Pivot::BottomLeft; }
bool KeepsRight(Pivot p) { return p == Pivot::Right || p == Pivot::TopRight || p == Pivot::BottomRight; }

float ScreenAspect() {
    // The casts come before the division to keep the fraction: 1920 by 1080 gives 1.78, where
    // integers would give 1.
    return static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
}

const engine::TypeInfo& coveringTypeType = engine::ReflectEnum<ZCamera::CoveringType>("ZCamera.CoveringType")
                                               .Value("FitInside", ZCamera::CoveringType::FitInside)
                                               .Value("Envelope", ZCamera::CoveringType::Envelope);

const engine::TypeInfo& pivotType = engine::ReflectEnum<Pivot>("ZCamera.Pivot")
                                        .Value("Center", Pivot::Center)
                                        .Value("Top", Pivot::Top)
                                        .Value("Bottom", Pivot::Bottom)
                                        .Value("Left", Pivot::Left)
                                        .Value("Right", Pivot::Right)
                                        .Value("TopLeft", Pivot::TopLeft)
                                        .Value("TopRight", Pivot::TopRight)
                                        .Value("BottomLeft", Pivot::BottomLeft)
                                        .Value("BottomRight", Pivot::BottomRight);

const engine::TypeInfo& adaptionTypeType = engine::ReflectEnum<ZCamera::AdaptionType>("ZCamera.AdaptionType")
                                               .Value("Pos", ZCamera::AdaptionType::Pos)
                                               .Value("FoV", ZCamera::AdaptionType::FoV);

}  // namespace

const engine::TypeInfo& ZCamera::typeInfo = engine::Reflect<ZCamera>("ZCamera")
                                                .Base<engine::Component>()
                                                .Field("initialView", &ZCamera::initialView)
                                                .Field("camAdaptionType", &ZCamera::camAdaptionType)
                                                .Field("flasher", &ZCamera::flasher)
                                                .Operation("CoverViewEditor", &ZCamera::CoverViewEditor);

void ZCamera::Awake() {
    // Has to be set before the initial view is covered, because CoverView refuses to work without
    // a camera.
    running_->myCam = GetComponent<engine::Camera>();
    if (!running_->myCam)
        engine::Log::Error("ZCamera on '" + GetGameObject()->Name() + "' has no Camera on its object.");
    if (initialView) CoverView(initialView.Get(), 0.0f, 0.0f, nullptr);
    // Recorded after the initial view has been applied, so shakes rest at the framed position and
    // not at the one the object was placed at.
    running_->normalPos = GetTransform()->Position();
    // Comes before the subscriptions, which dereference the event pointers.
    GlobalCamMan::Initialize();
    GlobalCamMan::OnChangeView->AddListener(this, &ZCamera::CoverView);
    GlobalCamMan::OnShake->AddListener(this, &ZCamera::Shake);
    GlobalCamMan::OnFlash->AddListener(this, &ZCamera::Flash);
}

void ZCamera::OnDisable() {
    // Disabling the component alone lets its routines run on; deactivating or destroying the
    // object stops them right after this call.
    const engine::GameObject* object = GetGameObject();
    // If only the component was disabled, a running shake or flash carries on and cleans up at its
    // own end, so nothing is settled here.
    if (object->ActiveInHierarchy() && !object->IsDestroyQueued()) return;
    SettleInterruptedEffects();
}

void ZCamera::OnDestroy() {
    SettleInterruptedEffects();
    StopListening();
}

void ZCamera::StopListening() {
    // The global events outlive scenes; a destroyed rig must never be called again.
    if (GlobalCamMan::OnChangeView) GlobalCamMan::OnChangeView->RemoveListener(this, &ZCamera::CoverView);
    if (GlobalCamMan::OnShake) GlobalCamMan::OnShake->RemoveListener(this, &ZCamera::Shake);
    if (GlobalCamMan::OnFlash) GlobalCamMan::OnFlash->RemoveListener(this, &ZCamera::Flash);
}

void ZCamera::SettleInterruptedEffects() {
    // The position is restored only if a shake was cut short; otherwise the camera stays where its
    // last move left it. Clearing both flags below makes a second call harmless, as when OnDestroy
    // follows OnDisable.
    if (running_->shaking_) GetTransform()->SetPosition(running_->normalPos);
    if (running_->flashing_) HideOverlay();
    running_->shaking_ = false;
    running_->flashing_ = false;
}

// ---------------------------------------------------------------- framing

bool ZCamera::Frame(const ZCameraView& view, const engine::Camera& camera, Framing& out) const {
    const engine::Transform& viewTransform = *view.GetTransform();
    const engine::Vector3 scale = viewTransform.LocalScale();
    const float width = scale.x;
    const float height = scale.y;
    // Written as negated comparisons so that a NaN size is refused along with zero and negative
    // ones; both sizes are used as divisors or factors below.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        engine::Log::Error("ZCamera: the view '" + view.GetGameObject()->Name() +
                           "' needs a positive width and height (its local scale x and y).");
        return false;
    }
    const float fieldOfView = camera.fieldOfView;
    // Only Pos mode divides by the tangent of half this angle, which is zero at 0 degrees and
    // grows without bound towards 180. FoV mode replaces the angle, so its old value doesn't
    // matter.
    if (camAdaptionType == AdaptionType::Pos && !(fieldOfView > 0.0f && fieldOfView < 180.0f)) {
        engine::Log::Error("ZCamera on '" + GetGameObject()->Name() +
                           "' cannot frame by distance with a field of view of " +
                           std::to_string(fieldOfView) + " degrees.");
        return false;
    }

    const float screenAspect = ScreenAspect();
    const float viewAspect = width / height;
    const engine::Vector3 center = viewTransform.Position();
    const engine::Vector3 forward = viewTransform.Forward();
    const engine::Vector3 cameraPosition = GetTransform()->Position();
    const ZCamera::CoveringType covering = view.CoveringType();
    const ZCamera::Pivot pivot = view.Pivot();

    out.position = cameraPosition;
    // The view's forward points at the camera, so the camera looks the opposite way. World up is
    // used instead of the view's own up, so a view rolled about its forward axis does not roll the
    // camera.
    out.rotation = engine::Rotations::LookRotation(-forward, kWorldUp);
    out.fieldOfView = fieldOfView;

    // Which screen axis the view fills exactly; the other one has space to spare (or is cropped).
    const bool fitsWidth = (screenAspect > viewAspect && covering == CoveringType::FitInside) ||
                           (screenAspect < viewAspect && covering == CoveringType::Envelope);
    // World height the camera must see at the view's plane. An Envelope view of 4 by 3 on a square
    // screen fits its width and needs 4 / 1 = 4, leaving 1 to spare; on a 16:9 screen it fits its
    // height and needs 3.
    const float visibleHeight = fitsWidth ? width / screenAspect : height;
    float distance = engine::Vectors::Distance(center, cameraPosition);
    if (camAdaptionType == AdaptionType::FoV) {
        // Half the height over the distance is the tangent of half the angle: a height of 4 seen
        // from 2 away gives 2 * atan(1), or 90 degrees.
        out.fieldOfView = 2.0f * std::atan((visibleHeight / 2.0f) / distance) * kRadiansToDegrees;
    } else {
        // The same relation solved for distance: a height of 4 at 90 degrees needs the camera 2
        // away.
        distance = (visibleHeight / 2.0f) / std::tan(fieldOfView * engine::kDegreesToRadians / 2.0f);
    }

    engine::Vector3 shift(0.0f);
    bool shifted = false;
    if (fitsWidth) {
        const float spare = std::abs(visibleHeight - height);
        const engine::Vector3 up = viewTransform.Up();
        // Moving the camera down by half the spare height brings the view's top edge to the top of
        // the picture. With 4 visible and a view height of 3, the camera drops 0.5, and both edges
        // lie 1.5 above the view's centre.
        if (KeepsTop(pivot)) shift = -(spare / 2.0f) * up;
        if (KeepsBottom(pivot)) shift = (spare / 2.0f) * up;
        shifted = KeepsTop(pivot) || KeepsBottom(pivot);
    } else {
        const float spare = std::abs(height * screenAspect - width);
        const engine::Vector3 right = viewTransform.Right();
        // Same idea along the view's own right axis: a 4 by 3 view on a 16:9 screen sees a width
        // of 5.33, so the shift is 0.67.
        if (KeepsLeft(pivot)) shift = (spare / 2.0f) * right;
        if (KeepsRight(pivot)) shift = -(spare / 2.0f) * right;
        shifted = KeepsLeft(pivot) || KeepsRight(pivot);
    }
    if (shifted && covering == CoveringType::FitInside) {
        engine::Log::Error("FitInside is not developed yet!");
        return true;
    }
    // Even in FoV mode the camera can move: it keeps its distance but is brought onto the view's
    // axis.
    out.position = center + distance * forward + shift;
    return true;
}

ZCamera::Framing ZCamera::Current(const engine::Camera& camera) const {
    const engine::Transform& transform = *GetTransform();
    return Framing{transform.Position(), transform.Rotation(), camera.fieldOfView};
}

void ZCamera::Apply(const Framing& framing) {
    GetTransform()->SetPositionAndRotation(framing.position, framing.rotation);
    if (running_->myCam) running_->myCam->fieldOfView = framing.fieldOfView;
}

void ZCamera::Blend(const Framing& from, const Framing& to, float e) {
    Framing now;
    now.position = from.position + (to.position - from.position) * e;
    now.rotation = engine::Rotations::LerpUnclamped(from.rotation, to.rotation, e);
    now.fieldOfView = from.fieldOfView + (to.fieldOfView - from.fieldOfView) * e;
    Apply(now);
}

void ZCamera::CoverView(ZCameraView* view, float delay, float duration, engine::Callback<> onReachedView) {
    if (view == nullptr) {
        engine::Log::Error("ZCamera on '" + GetGameObject()->Name() + "' was asked to cover no view.");
        return;
    }
    const engine::Camera* camera = running_->myCam.Get();
    if (camera == nullptr) {
        engine::Log::Error("ZCamera on '" + GetGameObject()->Name() +
                           "' has no Camera to frame a view with.");
        return;
    }
    Framing target;
    // A view that can't be framed leaves the camera and any running move alone, and
    // `onReachedView` is not called.
    if (!Frame(*view, *camera, target)) return;
    if (delay <= 0.0f && duration <= kImmediateDuration) {
        Apply(target);
        onReachedView();
        return;
    }
    // Both ends of the move are fixed now, before any delay, so later changes to the view or the
    // screen size do not alter a move already requested.
    const Framing start = Current(*camera);
    StopRoutine(running_->coveringEnum);
    running_->coveringEnum = CompactCouroutines::StartCompactCoroutine(
        *this, delay, duration,
        [this, start, target](float t) { Blend(start, target, MotionEquations::EaseInOut(t, 2)); }, nullptr,
        [this, target, onReachedView] {
            // Sets the exact target before the callback, so the callback finds the camera in its
            // final pose.
            Apply(target);
            onReachedView();
        });
}

void ZCamera::CoverViewEditor(ZCameraView* view) {
    // Looked up here because Awake may not have run when the tool is used while editing.
    running_->myCam = GetComponent<engine::Camera>();
    CoverView(view, 0.0f, 0.0f, nullptr);
}

// ---------------------------------------------------------------- shake

void ZCamera::Shake(float power, float duration) {
    StopRoutine(running_->shakingEnum);
    // The absolute value keeps the lower bound of the random range below the upper one when
    // `power` is negative.
    running_->shakingEnum = StartRoutine(Shaking(std::abs(power), duration));
}

engine::Routine ZCamera::Shaking(float power, float duration) {
    running_->shaking_ = true;
    const float start = engine::Time::GameTime();
    while (engine::Time::GameTime() < start + duration) {
        // Drawn one by one so the order of the draws is fixed.
        const float x = engine::Random::Range(-power, power);
        const float y = engine::Random::Range(-power, power);
        const float z = engine::Random::Range(-power, power);
        // Each jitter starts from the rest position, not from the current one, so offsets never
        // add up, even when a new shake replaces a running one.
        GetTransform()->SetPosition(running_->normalPos + engine::Vector3(x, y, z));
        co_await engine::NextFrame{};
    }
    GetTransform()->SetPosition(running_->normalPos);
    running_->shaking_ = false;
}

// ---------------------------------------------------------------- flash

void ZCamera::Flash(const FlashData& data) {
    if (!flasher) {
        engine::Log::Error("ZCamera on '" + GetGameObject()->Name() +
                           "' has no flasher image to flash with.");
        return;
    }
    StopRoutine(running_->flashingEnum);
    running_->flashingEnum = StartRoutine(Flashing(data));
}

// Takes the data by value because the routine outlives the call to Flash, and a reference could
// dangle after the first wait.
engine::Routine ZCamera::Flashing(FlashData data) {
    running_->flashing_ = true;
    if (engine::Image* overlay = flasher.Get()) {
        // The colour goes in with zero alpha before the object is activated, so the overlay can't
        // appear with a leftover alpha.
        overlay->SetColor(engine::Color(data.Color.r, data.Color.g, data.Color.b, 0.0f));
        overlay->GetGameObject()->SetActive(true);
    }
    float start = engine::Time::GameTime();
    if (data.ShowDuration > 0.0f) {
        while (engine::Time::GameTime() < start + data.ShowDuration) {
            // Rises linearly: with a Power of 0.8 and a ShowDuration of 0.5, the alpha is 0.4
            // after 0.25 s.
            SetOverlayAlpha(data.Power * (engine::Time::GameTime() - start) / data.ShowDuration);
            co_await engine::NextFrame{};
        }
    }
    // Reaches the exact peak, which the loop stops short of; without a ShowDuration the overlay
    // jumps straight here.
    SetOverlayAlpha(data.Power);
    if (data.VisibleDuration > 0.0f) co_await Yielders::GetWaitForSeconds(data.VisibleDuration);
    if (data.HideDuration > 0.0f) {
        // Timed afresh, so the fade out doesn't count the rise and the hold.
        start = engine::Time::GameTime();
        while (engine::Time::GameTime() < start + data.HideDuration) {
            const float t = (engine::Time::GameTime() - start) / data.HideDuration;
            SetOverlayAlpha(data.Power * (1.0f - MotionEquations::EaseIn(t, 2)));
            co_await engine::NextFrame{};
        }
    }
    HideOverlay();
    running_->flashing_ = false;
}

void ZCamera::SetOverlayAlpha(float alpha) {
    // Fetched on every call because the overlay may disappear while a flash runs; the flash then
    // goes on without drawing.
    if (engine::Image* overlay = flasher.Get()) overlay->SetAlpha(alpha);
}

void ZCamera::HideOverlay() {
    engine::Image* overlay = flasher.Get();
    if (overlay == nullptr) return;
    overlay->SetAlpha(0.0f);
    engine::GameObject* object = overlay->GetGameObject();
    if (!object->IsDestroyQueued()) object->SetActive(false);
}

}  // namespace ZUtilities
