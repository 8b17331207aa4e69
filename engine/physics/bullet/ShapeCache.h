#pragma once

#include "engine/math/MathTypes.h"

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <map>
#include <memory>

namespace engine {

class Collider;

// What makes a collider's shape at the object's world scale: its kind and measures.
struct ShapeKey {
    static constexpr int kBox = 0, kSphere = 1, kCapsuleX = 2;  // a capsule along axis i is kCapsuleX + i
    int kind = kBox;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    // By the bits of the measures, so that even a NaN measure keeps the order strict.
    bool operator<(const ShapeKey& o) const;

    static ShapeKey Of(const Collider& collider, const Vector3& scale);
};

// Colliders of the same measures share one shape (a swarm of ants has one capsule), which keeps the
// contact tests on memory that stays in the cache.
class ShapeCache {
public:
    std::shared_ptr<btCollisionShape> Get(const ShapeKey& key);

private:
    std::map<ShapeKey, std::weak_ptr<btCollisionShape>> shapes_;
    std::size_t pruneAt_ = 64;
};

}  // namespace engine
