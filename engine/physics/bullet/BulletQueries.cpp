/*
 * Answers overlap and ray queries by letting Bullet call back for each candidate and writing what
 * is found into the caller's buffer. Overlap uses a temporary probe object that is never added to
 * the world and gathers through OverlapCallback; RaycastAll gathers through RayCallback, which
 * sorts hits as they arrive. Both callbacks use BulletWorld::Accepts to turn objects away before
 * the exact test, and BulletWorld::ColliderOf to get from a hit object to its collider. The
 * returned count stays within the capacity, and slots past it are not written.
 */
#include "engine/physics/bullet/BulletQueries.h"

#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/BulletWorld.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    Collider** buffer = nullptr;
    int capacity = 0;
    int count = 0;
    std::uint32_t layerMask = 0;
    bool includeTriggers = false;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return BulletWorld::Accepts(static_cast<btCollisionObject*>(proxy->m_clientObject), layerMask,
                                    includeTriggers);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also hands back points within its contact margin that do not touch yet.
        if (point.getDistance() > 0.0f) return 0.0f;
        // Bullet may pass the probe as either side, so the hit is whichever object is not the
        // probe, taken with that side's child index.
        const bool first = w0->getCollisionObject() != probe;
        Collider* hit = BulletWorld::ColliderOf(first ? w0->getCollisionObject() : w1->getCollisionObject(),
                                                first ? index0 : index1);
        if (hit == nullptr || count >= capacity) return 0.0f;
        // One collider can give several contact points but is listed once. When the buffer is full
        // further colliders are dropped, so a count equal to the capacity may mean there were
        // more.
        if (std::find(buffer, buffer + count, hit) != buffer + count) return 0.0f;
        buffer[count++] = hit;
        return 0.0f;
    }
};

struct RayCallback : btCollisionWorld::RayResultCallback {
    RaycastHit* buffer = nullptr;
    int capacity = 0;
    int count = 0;
    std::uint32_t layerMask = 0;
    bool includeTriggers = false;
    btVector3 from, to;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return BulletWorld::Accepts(static_cast<btCollisionObject*>(proxy->m_clientObject), layerMask,
                                    includeTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the child's index in m_triangleIndex; a single convex
        // shape comes without this info, hence -1.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        RaycastHit hit;
        hit.collider = BulletWorld::ColliderOf(result.m_collisionObject, child);
        if (hit.collider == nullptr) return m_closestHitFraction;
        const float fraction = result.m_hitFraction;
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit.point = FromBt(from.lerp(to, fraction));
        hit.normal = FromBt(normal.normalized());
        hit.distance = (to - from).length() * fraction;
        // Insertion from the far end: with distances 2 and 5 held and room for three, a hit at 3
        // moves 5 up and lands between them; with room for two, it replaces 5. Hits at equal
        // distance stay in order of arrival.
        int at = count;
        while (at > 0 && buffer[at - 1].distance > hit.distance) --at;
        if (at >= capacity) return m_closestHitFraction;
        const int last = std::min(count, capacity - 1);
        for (int i = last; i > at; --i) buffer[i] = buffer[i - 1];
        buffer[at] = hit;
        count = std::min(count + 1, capacity);
        m_collisionObject = result.m_collisionObject;
        // Once the buffer is full nothing beyond its farthest hit matters.
        if (count == capacity) m_closestHitFraction = buffer[count - 1].distance / (to - from).length();
        // While there is room the fraction is unchanged, which keeps the ray at full length so
        // that Bullet goes on to report farther hits.
        return m_closestHitFraction;
    }
};

int Overlap(btCollisionWorld& world, btCollisionShape& shape, const Vector3& center, Collider** buffer,
            int capacity, std::uint32_t layerMask, bool includeTriggers) {
    if (buffer == nullptr || capacity <= 0) return 0;
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCallback callback;
    callback.probe = &probe;
    callback.buffer = buffer;
    callback.capacity = capacity;
    callback.layerMask = layerMask;
    callback.includeTriggers = includeTriggers;
    world.contactTest(&probe, callback);
    return callback.count;
}

}  // namespace

int BulletQueries::OverlapSphere(const Vector3& center, float radius, Collider** buffer, int capacity,
                                 std::uint32_t layerMask, bool includeTriggers) {
    // Written this way round so that NaN is turned away along with negative radii; zero is
    // allowed.
    if (!(radius >= 0.0f)) return 0;
    btSphereShape shape(radius);
    return Overlap(world_.World(), shape, center, buffer, capacity, layerMask, includeTriggers);
}

int BulletQueries::OverlapBox(const Vector3& center, const Vector3& halfExtents, Collider** buffer,
                              int capacity, std::uint32_t layerMask, bool includeTriggers) {
    btBoxShape shape(ToBt(glm::abs(halfExtents)));
    return Overlap(world_.World(), shape, center, buffer, capacity, layerMask, includeTriggers);
}

int BulletQueries::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                              RaycastHit* buffer, int capacity, std::uint32_t layerMask,
                              bool includeTriggers) {
    if (buffer == nullptr || capacity <= 0 || !(maxDistance > 0.0f)) return 0;
    const float length = glm::length(direction);
    if (!(length > 0.0f)) return 0;
    // The cap keeps the end point finite when maxDistance is infinite.
    const float reach = std::min(maxDistance, 1.0e6f);
    RayCallback callback;
    callback.buffer = buffer;
    callback.capacity = capacity;
    callback.layerMask = layerMask;
    callback.includeTriggers = includeTriggers;
    callback.from = ToBt(origin);
    // The direction is normalized, so its length does not matter and hit distances are in world
    // units: with a reach of 10, a hit at fraction 0.3 is 3 away.
    callback.to = ToBt(origin + direction / length * reach);
    world_.World().rayTest(callback.from, callback.to, callback);
    return callback.count;
}

}  // namespace engine
