/*
 * Turns the pointer's position into a world ray and compares what the ray hits with what was
 * hovered on the previous frame. Update gets the ray from PointerRay and passes it to
 * UpdateSingle, which remembers one object, or UpdateMultiple, which remembers a list. Enter and
 * Exit are called only on the differences, so an object under a resting pointer is told once. The
 * remembered objects are held by references that test false once the object is gone, and those get
 * no Exit.
 */
#include "kit/utilities/ui/ZPointerEventSystem3D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <limits>

namespace ZUtilities {

const engine::TypeInfo& ZPointerEventSystem3D::typeInfo =
    engine::Reflect<ZPointerEventSystem3D>("ZPointerEventSystem3D")
        .Base<engine::Component>()
        .Field("detectMultipleObjects", &ZPointerEventSystem3D::detectMultipleObjects)
        .Field("maxMultipleObjects", &ZPointerEventSystem3D::maxMultipleObjects)
        .Field("detectableLayers", &ZPointerEventSystem3D::detectableLayers)
        .Field("cam", &ZPointerEventSystem3D::cam);

void ZPointerEventSystem3D::Start() {
    // A camera set beforehand is kept; the search only fills an empty field.
    if (!cam) cam = GetGameObject()->GetRuntime()->FindFirst<engine::Camera>();
}

bool ZPointerEventSystem3D::PointerRay(engine::Vector3& origin, engine::Vector3& direction) const {
    if (!cam) return false;
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Guards the divisions below, both the pointer's and the aspect ratio's.
    if (width <= 0.0f || height <= 0.0f) return false;
    const engine::Vector2 pointer = engine::Input::MousePosition();
    // Maps pixels to -1..1 on each axis: on a screen 800 wide, x = 600 gives 600 / 800 * 2 - 1 =
    // 0.5.
    const engine::Vector2 ndc(pointer.x / width * 2.0f - 1.0f, pointer.y / height * 2.0f - 1.0f);
    const engine::Matrix4 inverse = glm::inverse(cam->ProjectionMatrix(width / height) * cam->ViewMatrix());
    // The same screen point is taken back to the world at both ends of the depth range, -1 and 1;
    // the line between them is the ray.
    engine::Vector4 nearPoint = inverse * engine::Vector4(ndc, -1.0f, 1.0f);
    engine::Vector4 farPoint = inverse * engine::Vector4(ndc, 1.0f, 1.0f);
    // Undoes the perspective: the inverse gives homogeneous points, which are world positions only
    // after division by w.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    origin = engine::Vector3(nearPoint);
    direction = glm::normalize(engine::Vector3(farPoint) - origin);
    return true;
}

void ZPointerEventSystem3D::Update() {
    engine::Vector3 origin, direction;
    if (!PointerRay(origin, direction)) return;
    if (detectMultipleObjects) {
        UpdateMultiple(origin, direction);
    } else {
        UpdateSingle(origin, direction);
    }
}

void ZPointerEventSystem3D::UpdateSingle(const engine::Vector3& origin, const engine::Vector3& direction) {
    engine::RaycastHit hit;
    const float unlimited = std::numeric_limits<float>::max();
    if (engine::Physics::Raycast(origin, direction, unlimited, hit, detectableLayers) &&
        hit.collider != nullptr) {
        engine::GameObject* object = hit.collider->GetGameObject();
        if (object == curHoveredObject.Get()) return;
        // The old object hears Exit before the new one hears Enter, so the two never count as
        // hovered together.
        if (curHoveredObject) Exit(*curHoveredObject);
        Enter(*object);
        curHoveredObject = object;
        return;
    }
    if (curHoveredObject) Exit(*curHoveredObject);
    curHoveredObject.Reset();
}

void ZPointerEventSystem3D::UpdateMultiple(const engine::Vector3& origin, const engine::Vector3& direction) {
    // The buffer's size is the limit on hits passed to RaycastAll; a negative setting counts as
    // zero.
    curRayHits.assign(static_cast<std::size_t>(std::max(maxMultipleObjects, 0)), engine::RaycastHit{});
    const int count =
        engine::Physics::RaycastAll(origin, direction, std::numeric_limits<float>::max(), curRayHits.data(),
                                    static_cast<int>(curRayHits.size()), detectableLayers);
    if (count <= 0) {
        for (const auto& hovered : curHoveredObjects) {
            if (hovered) Exit(*hovered);
        }
        curHoveredObjects.clear();
        return;
    }
    curRayHitList.clear();
    for (int i = 0; i < count; ++i) {
        if (curRayHits[static_cast<std::size_t>(i)].collider == nullptr) continue;
        engine::GameObject* object = curRayHits[static_cast<std::size_t>(i)].collider->GetGameObject();
        curRayHitList.push_back(object);
        // An object hit through two colliders is found here the second time, so it is entered
        // once.
        if (std::find(curHoveredObjects.begin(), curHoveredObjects.end(),
                      engine::Ref<engine::GameObject>(object)) == curHoveredObjects.end()) {
            Enter(*object);
            curHoveredObjects.push_back(object);
        }
    }
    // Runs after the loop above, so newly entered objects are already in the hit list and stay.
    // Objects that are gone are dropped silently, the rest get Exit when the ray no longer hits
    // them.
    std::erase_if(curHoveredObjects, [this](const engine::Ref<engine::GameObject>& hovered) {
        if (!hovered) return true;
        const bool hit =
            std::find(curRayHitList.begin(), curRayHitList.end(), hovered) != curRayHitList.end();
        if (!hit) Exit(*hovered);
        return !hit;
    });
}

void ZPointerEventSystem3D::Enter(engine::GameObject& object) {
    // Only the first component that implements the interface is told; later ones on the same
    // object are not.
    for (const auto& component : object.Components()) {
        if (auto* receiver = dynamic_cast<IZPointerEnter*>(component.get())) {
            receiver->OnZPointerEnter();
            return;
        }
    }
}

void ZPointerEventSystem3D::Exit(engine::GameObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* receiver = dynamic_cast<IZPointerExit*>(component.get())) {
            receiver->OnZPointerExit();
            return;
        }
    }
}

}  // namespace ZUtilities
