/*
 * Holds the layer collision matrix as one 32-bit mask per layer, and forwards spatial queries to
 * the current PhysicsWorld, answering zero or false when there is none. SetLayerCollision and
 * ResetLayerCollisions also raise a version number, so a reader can compare it with the one it
 * last saw instead of comparing masks.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/physics/PhysicsWorld.h"

#include <string>

namespace engine {
namespace {

std::uint32_t masks[32];
std::uint32_t version = 0;

void AllCollide() {
    for (auto& mask : masks) mask = Physics::kAllLayers;
}

const StaticReset resetMasks{[] { AllCollide(); }};
// Static storage starts at zero, which would mean that no layers collide, so the masks are filled
// during static initialisation; the comma expression then yields true.
const bool initialised = (AllCollide(), true);

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

void Physics::SetLayerCollision(int a, int b, bool collide) {
    (void)initialised;
    // Checked first because the layers serve as array indices and shift counts, and shifting a
    // 32-bit value by 32 is undefined.
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error("Physics.SetLayerCollision: layers are 0 to 31, not " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    // Both rows are edited to keep the matrix symmetric. Turning off 8 and 9 clears bit 9 (0x200)
    // in masks[8] and bit 8 (0x100) in masks[9]; with a equal to b both lines touch the same bit.
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    masks[a] = collide ? (masks[a] | bitB) : (masks[a] & ~bitB);
    masks[b] = collide ? (masks[b] | bitA) : (masks[b] & ~bitA);
    ++version;
}

bool Physics::GetLayerCollision(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    // One row is enough, since SetLayerCollision writes both.
    return (masks[a] & (1u << b)) != 0;
}

void Physics::ResetLayerCollisions() {
    AllCollide();
    ++version;
}

std::uint32_t Physics::LayerCollisionVersion() { return version; }

int Physics::OverlapSphere(const Vector3& center, float radius, Collider** buffer, int capacity,
                           std::uint32_t layerMask, bool includeTriggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->OverlapSphere(center, radius, buffer, capacity, layerMask, includeTriggers) : 0;
}

int Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, Collider** buffer, int capacity,
                        std::uint32_t layerMask, bool includeTriggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->OverlapBox(center, halfExtents, buffer, capacity, layerMask, includeTriggers) : 0;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      std::uint32_t layerMask, bool includeTriggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    // The caller's hit acts as a buffer of one; results come nearest first, so that slot gets the
    // nearest.
    return world &&
           world->RaycastAll(origin, direction, maxDistance, &hit, 1, layerMask, includeTriggers) > 0;
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                        RaycastHit* buffer, int capacity, std::uint32_t layerMask, bool includeTriggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world ? world->RaycastAll(origin, direction, maxDistance, buffer, capacity, layerMask,
                                     includeTriggers)
                 : 0;
}

}  // namespace engine
