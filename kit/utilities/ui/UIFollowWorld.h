#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/render/Camera.h"

namespace ZUtilities {

// Keeps a UI rectangle of a screen canvas over a point of the world, as the main camera sees it:
// a label over an area, the spot gains fly from. Runs after everything has moved each frame.
// While the target is gone, inactive or behind the camera, `content` is hidden.
class UIFollowWorld : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    engine::Ref<engine::Transform> target;
    // Added to the target's position, metres in the world.
    engine::Vector3 offset{0.0f};
    // Shown only while the target can be seen; none hides nothing.
    engine::Ref<engine::Transform> content;

    void SetTarget(engine::Transform* newTarget) { target = newTarget; }

    void LateUpdate() override;
    // Places the rectangle now (LateUpdate does it every frame).
    void Follow();

private:
    void ShowContent(bool visible);
    // The main camera, found again only when the one found is gone or off: finding walks the
    // scenes, which a dozen labels should not do every frame.
    const engine::Camera* MainCamera();

    engine::Ref<engine::Camera> camera_;
};

}  // namespace ZUtilities
