#pragma once

#include "engine/math/MathTypes.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>

namespace engine {

class Collider;

// Queries against the running physics world, and the layer collision matrix. Queries allocate
// nothing: they write into the caller's buffer and return how many they wrote, never more than
// `capacity`. Without an installed world they find nothing.
class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    // Whether colliders on layers `a` and `b` (0 to 31) touch; both ways. All pairs do at first.
    static void SetLayerCollision(int a, int b, bool collide);
    static bool GetLayerCollision(int a, int b);
    static void ResetLayerCollisions();
    // Changes with every edit of the matrix, so that the world knows to filter its pairs again.
    static std::uint32_t LayerCollisionVersion();

    // Colliders overlapping the sphere, on layers in `layerMask`; triggers only if asked.
    static int OverlapSphere(const Vector3& center, float radius, Collider** buffer, int capacity,
                             std::uint32_t layerMask = kAllLayers, bool includeTriggers = false);
    // Colliders overlapping the world-axis-aligned box of half extents `halfExtents`.
    static int OverlapBox(const Vector3& center, const Vector3& halfExtents, Collider** buffer, int capacity,
                          std::uint32_t layerMask = kAllLayers, bool includeTriggers = false);
    // The nearest collider along the ray within `maxDistance` metres.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                        std::uint32_t layerMask = kAllLayers, bool includeTriggers = false);
    // Every collider along the ray, nearest first, up to `capacity`.
    static int RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                          RaycastHit* buffer, int capacity, std::uint32_t layerMask = kAllLayers,
                          bool includeTriggers = false);
};

}  // namespace engine
