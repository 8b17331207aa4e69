#pragma once

#include "engine/math/MathTypes.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>

namespace engine {

class BulletWorld;
class Collider;

// Overlap and ray queries on what Bullet holds. They allocate nothing: results go into the
// caller's buffer. Overlaps count only points that touch (Bullet also hands back points within its
// contact margin); rays come nearest first.
class BulletQueries {
public:
    explicit BulletQueries(BulletWorld& world) : world_(world) {}

    int OverlapSphere(const Vector3& center, float radius, Collider** buffer, int capacity,
                      std::uint32_t layerMask, bool includeTriggers);
    int OverlapBox(const Vector3& center, const Vector3& halfExtents, Collider** buffer, int capacity,
                   std::uint32_t layerMask, bool includeTriggers);
    int RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* buffer,
                   int capacity, std::uint32_t layerMask, bool includeTriggers);

private:
    BulletWorld& world_;
};

}  // namespace engine
