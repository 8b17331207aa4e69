/*
 * Turns a collider and its object's scale into a key of kind and final measures, then looks that
 * key up in a map of weak pointers. Colliders with equal keys share a Bullet shape for as long as
 * somebody holds it; the cache itself keeps no shape alive. The scale is already in the measures,
 * so the shape is built at its final size.
 */
#include "engine/physics/bullet/ShapeCache.h"

#include "engine/core/BitCast.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace engine {
namespace {

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

std::shared_ptr<btCollisionShape> MakeShape(const ShapeKey& key) {
    switch (key.kind) {
        case ShapeKey::kBox:
            return std::shared_ptr<btCollisionShape>(new btBoxShape(btVector3(key.a, key.b, key.c)));
        case ShapeKey::kSphere:
            return std::shared_ptr<btCollisionShape>(new btSphereShape(key.a));
        case ShapeKey::kCapsuleX:
            return std::shared_ptr<btCollisionShape>(new btCapsuleShapeX(key.a, key.b));
        case ShapeKey::kCapsuleX + 2:
            return std::shared_ptr<btCollisionShape>(new btCapsuleShapeZ(key.a, key.b));
        // Kind kCapsuleX + 1 lands here: btCapsuleShape stands along y.
        default:
            return std::shared_ptr<btCollisionShape>(new btCapsuleShape(key.a, key.b));
    }
}

}  // namespace

bool ShapeKey::operator<(const ShapeKey& o) const {
    auto bits = [](const ShapeKey& k) {
        return std::tuple(k.kind, BitCast<std::uint32_t>(k.a), BitCast<std::uint32_t>(k.b),
                          BitCast<std::uint32_t>(k.c));
    };
    return bits(*this) < bits(o);
}

ShapeKey ShapeKey::Of(const Collider& collider, const Vector3& scale) {
    // A mirrored object has a negative scale, but its measures must stay positive.
    const Vector3 s = glm::abs(scale);
    switch (collider.Shape()) {
        case ColliderShape::Box: {
            // Bullet takes half extents: a size of 2 at scale 3 gives 3.
            const Vector3 half = glm::abs(static_cast<const BoxCollider&>(collider).Size()) * s * 0.5f;
            return {kBox, half.x, half.y, half.z};
        }
        case ColliderShape::Sphere: {
            // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at
            // scale (1, 2, 3) gives 1.5.
            const float r =
                std::fabs(static_cast<const SphereCollider&>(collider).Radius()) * std::max({s.x, s.y, s.z});
            return {kSphere, r, 0.0f, 0.0f};
        }
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const int axis = capsule.Direction();
            const float along = s[axis];
            const float across = MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float radius = std::fabs(capsule.Radius()) * across;
            // The collider's height includes both caps, Bullet's only the part between them:
            // height 2 with radius 0.5 leaves 1. A height below the diameter leaves 0.
            const float cylinder = std::max(0.0f, std::fabs(capsule.Height()) * along - 2.0f * radius);
            return {kCapsuleX + axis, radius, cylinder, 0.0f};
        }
    }
    return {};
}

std::shared_ptr<btCollisionShape> ShapeCache::Get(const ShapeKey& key) {
    // A new key gets an empty entry here, so new and expired shapes both fail the lock and are
    // made below.
    std::weak_ptr<btCollisionShape>& cached = shapes_[key];
    if (std::shared_ptr<btCollisionShape> shared = cached.lock()) return shared;
    std::shared_ptr<btCollisionShape> made = MakeShape(key);
    cached = made;
    // Shapes of measures no longer used (an object being scaled makes a new one each step).
    if (shapes_.size() > pruneAt_) {
        std::erase_if(shapes_, [](const auto& item) { return item.second.expired(); });
        // Doubling the limit keeps the sweeps rare: 50 shapes left after one put the next past 100
        // entries.
        pruneAt_ = std::max<std::size_t>(64, shapes_.size() * 2);
    }
    return made;
}

}  // namespace engine
