#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "kit/utilities/camera/ZCamera.h"

namespace engine {
class Camera;
}

namespace ZUtilities {

// A rectangle in the world for ZCamera to frame: centred on the object, its local scale x and y
// the width and height, facing (forward) where the camera should stand.
class ZCameraView : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    ZCamera::CoveringType coveringType = ZCamera::CoveringType::Envelope;
    ZCamera::Pivot pivot = ZCamera::Pivot::Center;
    // How far in front of the main camera AlignWithMainCamera puts the view, metres.
    float distanceFromCam = 5.0f;

    ZCamera::CoveringType CoveringType() const { return coveringType; }
    ZCamera::Pivot Pivot() const { return pivot; }

    // Editing tool: makes the view exactly the main camera's visible rectangle at
    // distanceFromCam, facing the camera.
    void AlignWithMainCamera();
    // Editing tool: frames this view at once with the main camera's rig.
    void AlignCameraWithView();

private:
    // The first camera of the loaded scenes, or none (logged).
    engine::Camera* MainCamera() const;
};

}  // namespace ZUtilities
