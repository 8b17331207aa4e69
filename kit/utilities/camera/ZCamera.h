#pragma once

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "kit/utilities/camera/FlashData.h"

#include <cstdint>

namespace engine {
class Camera;
class Image;
}  // namespace engine

namespace ZUtilities {

class ZCameraView;

// The camera rig: frames authored view rectangles (ZCameraView) on any screen aspect, by moving
// the camera or by changing its field of view, at once or over time; shakes the camera; flashes
// the screen with a coloured overlay. Every rig listens to the requests of GlobalCamMan from the
// moment it is created until it is destroyed.
class ZCamera : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // FitInside: the screen lies inside the view (the view is cropped). Envelope: the whole view
    // lies inside the screen (extra space on one axis).
    enum class CoveringType : std::int32_t { FitInside = 0, Envelope = 1 };
    // Which edge of the view (in the view's own axes) stays on the screen's edge when there is
    // extra space.
    enum class Pivot : std::int32_t {
        Center = 0,
        Top = 1,
        Bottom = 2,
        Left = 3,
        Right = 4,
        TopLeft = 5,
        TopRight = 6,
        BottomLeft = 7,
        BottomRight = 8,
    };
    // Pos keeps the field of view and changes the distance; FoV keeps the distance and changes
    // the field of view.
    enum class AdaptionType : std::int32_t { Pos = 0, FoV = 1 };

    // Requests of no more than this duration, without a delay, are applied at once.
    static constexpr float kImmediateDuration = 0.001f;

    // --- settings ---

    // Framed at once when the rig is created.
    engine::Ref<ZCameraView> initialView;
    AdaptionType camAdaptionType = AdaptionType::Pos;
    // The full-screen overlay of the flash; its object is active only while flashing.
    engine::Ref<engine::Image> flasher;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Frames `view`. Without a delay and with a duration of at most kImmediateDuration it is
    // applied now (a running animated move goes on); otherwise it replaces the running move and
    // eases in and out from where the camera is now. `onReachedView` is called once the camera
    // stands at the view.
    void CoverView(ZCameraView* view, float delay, float duration, engine::Callback<> onReachedView);
    // Jitters the camera around normalPos by up to `power` on each axis, then puts it back there.
    void Shake(float power, float duration);
    void Flash(const FlashData& data);
    // Editing tool: frames `view` at once with the camera on this object.
    void CoverViewEditor(ZCameraView* view);

    engine::Camera* MyCam() const { return running_->myCam.Get(); }
    // Where shakes rest: the position recorded when the rig was created.
    engine::Vector3 NormalPos() const { return running_->normalPos; }
    bool IsCoveringView() const { return running_->coveringEnum.IsRunning(); }
    bool IsShaking() const { return running_->shakingEnum.IsRunning(); }
    bool IsFlashing() const { return running_->flashingEnum.IsRunning(); }

private:
    // Where and how the camera stands to frame a view.
    struct Framing {
        engine::Vector3 position{0.0f};
        engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 60.0f;
    };

    bool Frame(const ZCameraView& view, const engine::Camera& camera, Framing& out) const;
    Framing Current(const engine::Camera& camera) const;
    void Apply(const Framing& framing);
    void Blend(const Framing& from, const Framing& to, float e);
    engine::Routine Shaking(float power, float duration);
    engine::Routine Flashing(FlashData data);
    void SetOverlayAlpha(float alpha);
    void HideOverlay();
    // Puts back what a shake or flash cut short by deactivation or destruction left behind.
    void SettleInterruptedEffects();
    void StopListening();

    // A copy frames, listens and records its rest position when it wakes.
    struct Running {
        engine::Ref<engine::Camera> myCam;
        engine::Vector3 normalPos{0.0f};
        engine::RoutineHandle coveringEnum;
        engine::RoutineHandle shakingEnum;
        engine::RoutineHandle flashingEnum;
        bool shaking_ = false;   // a shake began and has not put the camera back yet
        bool flashing_ = false;  // a flash began and has not hidden the overlay yet
    };
    engine::NotCopied<Running> running_;
};

}  // namespace ZUtilities
