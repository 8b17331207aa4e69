/*
 * Shared ground for the camera tests: short names for the kit's types, a tolerant vector
 * comparison, and a fixture that builds views, rigs and flash overlays. A view's size is its local
 * scale, and a rig frames it from the side its forward axis points to. The builders put objects
 * into the runtime inherited from the base fixture, so a test that replaces the runtime has to do
 * so before calling them.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rotations.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "kit/utilities/camera/ZCamera.h"
#include "kit/utilities/camera/ZCameraView.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <string>

namespace cameratest {

using engine::Vector3;
using ZUtilities::ZCamera;
using ZUtilities::ZCameraView;
using Covering = ZCamera::CoveringType;
using Pivot = ZCamera::Pivot;
using Adaption = ZCamera::AdaptionType;

// Compares each axis on its own, so the tolerance bounds a box around the expected point and not
// the distance to it.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f,
                       const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Views and rigs made the way a scene makes them: settings first, then the object wakes.
class CameraTest : public testsupport::RuntimeTest {
protected:
    // The covering and pivot are set after the component is added, without deactivating the object
    // as MakeRig does. That works because the rig reads them when it frames the view.
    ZCameraView* MakeView(const std::string& name, const Vector3& position, float width, float height,
                          Covering covering = Covering::Envelope, Pivot pivot = Pivot::Center,
                          const Vector3& eulerDegrees = Vector3(0.0f)) {
        engine::GameObject* object = Make(name);
        engine::Transform* transform = object->GetTransform();
        transform->SetPosition(position);
        transform->SetRotation(engine::Rotations::Euler(eulerDegrees));
        transform->SetLocalScale(Vector3(width, height, 1.0f));
        auto* view = object->AddComponent<ZCameraView>();
        view->coveringType = covering;
        view->pivot = pivot;
        return view;
    }

    ZCamera* MakeRig(const Vector3& position, Adaption adaption = Adaption::Pos,
                     ZCameraView* initialView = nullptr, engine::Image* flasher = nullptr,
                     const std::string& name = "Camera") {
        engine::GameObject* object = Make(name);
        // Kept inactive until its fields are set, because waking is when the rig frames
        // initialView and records its rest position. Set later, the initial view would miss that
        // moment.
        object->SetActive(false);
        object->GetTransform()->SetPosition(position);
        object->AddComponent<engine::Camera>();
        auto* rig = object->AddComponent<ZCamera>();
        rig->camAdaptionType = adaption;
        rig->initialView = initialView;
        rig->flasher = flasher;
        object->SetActive(true);
        return rig;
    }

    // An inactive full-screen image, as a scene keeps its flash overlay.
    engine::Image* MakeOverlay() {
        engine::GameObject* object = Make("Flash");
        auto* image = object->AddComponent<engine::Image>();
        object->SetActive(false);
        return image;
    }

    static Vector3 PositionOf(const ZCamera* rig) { return rig->GetTransform()->Position(); }
    static float FieldOfViewOf(const ZCamera* rig) { return rig->MyCam()->fieldOfView; }
};

}  // namespace cameratest
