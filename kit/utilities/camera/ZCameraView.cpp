/*
 * Links view rectangles and the main camera in both directions for editing. One way, the view is
 * placed, turned and scaled to match what the camera sees at a chosen distance; the other way, the
 * camera's rig is asked to frame the view. Both start from the first camera the runtime finds and
 * do nothing more if there is none.
 */
#include "kit/utilities/camera/ZCameraView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Angles.h"
#include "engine/math/Rotations.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace ZUtilities {

const engine::TypeInfo& ZCameraView::typeInfo =
    engine::Reflect<ZCameraView>("ZCameraView")
        .Base<engine::Component>()
        .Field("coveringType", &ZCameraView::coveringType)
        .Field("pivot", &ZCameraView::pivot)
        .Field("distanceFromCam", &ZCameraView::distanceFromCam)
        .Operation("AlignWithMainCamera", &ZCameraView::AlignWithMainCamera)
        .Operation("AlignCameraWithView", &ZCameraView::AlignCameraWithView);

engine::Camera* ZCameraView::MainCamera() const {
    engine::Camera* camera = GetGameObject()->GetRuntime()->FindFirst<engine::Camera>();
    if (camera == nullptr)
        engine::Log::Error("ZCameraView '" + GetGameObject()->Name() + "': there is no camera.");
    return camera;
}

void ZCameraView::AlignWithMainCamera() {
    const engine::Camera* camera = MainCamera();
    if (camera == nullptr) return;
    const engine::Transform& cameraTransform = *camera->GetTransform();
    const engine::Vector3 cameraForward = cameraTransform.Forward();
    engine::Transform& transform = *GetTransform();
    transform.SetPosition(cameraTransform.Position() + cameraForward * distanceFromCam);
    // Turned to face back at the camera, which is the direction ZCamera::Frame expects, while
    // keeping the camera's up.
    transform.SetRotation(engine::Rotations::LookRotation(-cameraForward, cameraTransform.Up()));
    const float aspect =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // Visible height at that distance: 5 m and 60 degrees give 2 * 5 * tan(30), about 5.77. On a
    // 16:9 screen the width is then about 10.26.
    const float height =
        2.0f * distanceFromCam * std::tan(camera->fieldOfView * engine::kDegreesToRadians / 2.0f);
    transform.SetLocalScale(engine::Vector3(height * aspect, height, 1.0f));
}

void ZCameraView::AlignCameraWithView() {
    const engine::Camera* camera = MainCamera();
    if (camera == nullptr) return;
    ZCamera* rig = camera->GetComponent<ZCamera>();
    if (rig == nullptr) {
        engine::Log::Error("ZCameraView '" + GetGameObject()->Name() + "': the main camera has no ZCamera.");
        return;
    }
    // CoverViewEditor finds the rig's camera itself, so this works before the rig has woken.
    rig->CoverViewEditor(this);
}

}  // namespace ZUtilities
