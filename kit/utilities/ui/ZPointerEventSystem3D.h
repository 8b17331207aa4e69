#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeInfo.h"

#include <cstdint>
#include <vector>

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace ZUtilities {

// Implemented by components of 3D objects that react to the pointer hovering over them.
class IZPointerEnter {
public:
    virtual ~IZPointerEnter() = default;
    virtual void OnZPointerEnter() = 0;
};
class IZPointerExit {
public:
    virtual ~IZPointerExit() = default;
    virtual void OnZPointerExit() = 0;
};

// Tells 3D objects when the pointer comes over them and leaves them: every frame it casts a ray
// from the camera through the pointer against `detectableLayers`. With detectMultipleObjects,
// up to maxMultipleObjects objects along the ray count as hovered at once; else the nearest.
class ZPointerEventSystem3D : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    bool detectMultipleObjects = true;
    int maxMultipleObjects = 2;
    std::uint32_t detectableLayers = 0xFFFFFFFFu;
    engine::Ref<engine::Camera> cam;

    // --- state ---
    engine::Ref<engine::GameObject> curHoveredObject;
    std::vector<engine::Ref<engine::GameObject>> curHoveredObjects;
    std::vector<engine::RaycastHit> curRayHits;
    std::vector<engine::Ref<engine::GameObject>> curRayHitList;

    void Start() override;
    void Update() override;

private:
    // The ray through the pointer; false without a camera.
    bool PointerRay(engine::Vector3& origin, engine::Vector3& direction) const;
    void UpdateSingle(const engine::Vector3& origin, const engine::Vector3& direction);
    void UpdateMultiple(const engine::Vector3& origin, const engine::Vector3& direction);
    static void Enter(engine::GameObject& object);
    static void Exit(engine::GameObject& object);
};

}  // namespace ZUtilities
