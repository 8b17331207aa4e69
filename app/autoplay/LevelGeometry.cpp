/*
 * Turns the level's physics colliders into box geometry for the navigation mesh, and condenses the
 * same colliders into one number for noticing changes. Both start from one filter, so a change to
 * what counts as static affects the mesh and its rebuild check together.
 */
#include "app/autoplay/LevelGeometry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace autoplay {

namespace {

// Size in the collider's own space, before its transform applies. A capsule of radius 0.5, height
// 2 and direction 1 gives 1 by 2 by 1.
engine::Vector3 BoundingSize(const engine::Collider& collider) {
    switch (collider.Shape()) {
        case engine::ColliderShape::Box:
            return static_cast<const engine::BoxCollider&>(collider).Size();
        case engine::ColliderShape::Sphere:
            return engine::Vector3(2.0f * static_cast<const engine::SphereCollider&>(collider).Radius());
        case engine::ColliderShape::Capsule: {
            const auto& capsule = static_cast<const engine::CapsuleCollider&>(collider);
            engine::Vector3 size(2.0f * capsule.Radius());
            const int axis = std::clamp(capsule.Direction(), 0, 2);
            // A height below the diameter must not shrink the box, since the round ends still take
            // up the full diameter.
            size[axis] = std::max(size[axis], capsule.Height());
            return size;
        }
    }
    return engine::Vector3(0.0f);
}

// Tests the object itself first and then each parent up to the top. An empty list matches nothing.
bool Within(const engine::GameObject* object, const std::vector<engine::GameObject*>& roots) {
    for (const engine::Transform* t = object->GetTransform(); t != nullptr; t = t->Parent()) {
        if (std::find(roots.begin(), roots.end(), t->GetGameObject()) != roots.end()) return true;
    }
    return false;
}

}  // namespace

std::vector<engine::Collider*> LevelGeometry::StaticColliders(const engine::Runtime& runtime) {
    std::vector<engine::Collider*> found;
    for (engine::Collider* collider : runtime.FindAll<engine::Collider>()) {
        if (!collider->IsActiveAndEnabled() || collider->IsTrigger()) continue;
        if (collider->GetGameObject()->GetComponent<engine::Rigidbody>() != nullptr) continue;
        found.push_back(collider);
    }
    return found;
}

NavGeometry LevelGeometry::Collect(const engine::Runtime& runtime,
                                   const std::vector<engine::GameObject*>& leftOut) {
    NavGeometry geometry;
    for (engine::Collider* collider : StaticColliders(runtime)) {
        if (Within(collider->GetGameObject(), leftOut)) continue;
        // The matrix carries position, rotation and scale, so centre and size are passed unscaled;
        // scaling them here would count the scale twice.
        geometry.AddBox(collider->GetTransform()->LocalToWorldMatrix(), collider->Center(),
                        BoundingSize(*collider));
    }
    return geometry;
}

std::uint64_t LevelGeometry::Signature(const engine::Runtime& runtime) {
    std::uint64_t signature = 1469598103934665603ull;
    for (engine::Collider* collider : StaticColliders(runtime)) {
        // Each step mixes one serial into the running value, so the result depends on which
        // colliders are found and in what order. Positions and sizes play no part.
        signature = (signature ^ collider->Serial()) * 1099511628211ull;
    }
    return signature;
}

}  // namespace autoplay
