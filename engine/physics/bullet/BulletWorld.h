#pragma once

#include "engine/math/MathTypes.h"
#include "engine/physics/bullet/RigidPool.h"
#include "engine/physics/bullet/ShapeCache.h"

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class TriggerPairs;

// The bodies and colliders that Bullet steps, one entry per object. Each step: moved transforms
// are pushed to their bodies (a teleport), the world steps once by exactly the step, dynamic
// bodies are written back to their transforms, and the touching trigger pairs are collected.
class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // Remakes what the world keeps for the object from the given live colliders and body (none:
    // it keeps nothing).
    void Rebuild(GameObject& object, Rigidbody* body, const std::vector<Collider*>& colliders);
    void Remove(GameObject& object);

    // Transforms moved by code since the last step teleport their bodies; new velocities apply.
    // Objects whose layer, scale or matrix changed are listed in `rebuild` instead.
    void Push(std::vector<GameObject*>& rebuild);
    void Step(float seconds);
    void CollectTriggerPairs(TriggerPairs& pairs);
    // Every collider the world holds, in the order their objects came.
    void ListColliders(std::vector<Collider*>& colliders) const;

    btDiscreteDynamicsWorld& World() { return world_; }
    // The collider behind a collision object (and its compound child), or null.
    static Collider* ColliderOf(const btCollisionObject* object, int child);
    // Whether a query with this mask sees the collision object.
    static bool Accepts(const btCollisionObject* object, std::uint32_t layerMask, bool includeTriggers);

private:
    struct Part {
        Collider* collider = nullptr;
        bool trigger = false;  // as built: the collider's flag may change before the rebuild
        std::shared_ptr<btCollisionShape> shape;
        btTransform offset;                         // the scaled centre, in the object's frame
        std::unique_ptr<btCollisionObject> object;  // own object: triggers, and every collider without a body
    };
    struct Entry {
        GameObject* object = nullptr;
        Rigidbody* body = nullptr;
        std::vector<Part> parts;
        std::unique_ptr<btCompoundShape> compound;  // the body's solid colliders, when more than one
        PooledRigid rigid;
        std::vector<int> compoundParts;  // compound child -> part
        // A body of one solid collider uses its shape directly (a compound of one child costs far more
        // in every contact); the body then sits at the collider's centre, `bodyOffset` from the object.
        bool direct = false;
        bool offsetIsIdentity = true;
        btTransform bodyOffset = btTransform::getIdentity();
        btTransform bodyOffsetInverse = btTransform::getIdentity();
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 scale{1.0f};
        int layer = 0;
        int objects = 0;       // collision objects it puts in the world
        std::size_t slot = 0;  // place in `live_`
    };

    // Pairs need a body on one side, different objects, and layers that collide. This runs for every
    // overlapping pair of every step, so what it needs sits in the broadphase proxies themselves:
    // the group holds the layer and two flags, the mask the layers that layer collides with (the
    // entry was built with them: a new layer or matrix rebuilds it before the next step).
    static constexpr int kLayerBits = 0xff;
    static constexpr int kHasBody = 0x100;
    static constexpr int kManyObjects = 0x200;  // the entry has more than one collision object
    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    };
    // A manifold takes the smaller threshold of its two objects; every other object keeps Bullet's
    // default (no limit), which is larger.
    static constexpr btScalar kTriggerThreshold = BT_LARGE_FLOAT * 0.5f;

    static int FilterGroup(const Entry& entry, int objects);
    static int FilterMask(int layer);
    static btTransform Placement(const Entry& entry);
    static btTransform BodyPlacement(const Entry& entry);
    static bool SitsAtItsCentre(const Rigidbody& body, const Vector3& offset);
    static void PushVelocity(Entry& entry);

    void Build(Entry& entry, GameObject& object, Rigidbody* body, const std::vector<Collider*>& colliders);
    void BuildBody(Entry& entry);
    void RemoveFromWorld(Entry& entry);
    void Unlist(Entry& entry);
    void PlaceParts(Entry& entry);
    void WriteBack();
    void MoveFreeBodies(float seconds);

    RigidPool rigidPool_;  // first, so it outlives every entry
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    Filter filter_;
    std::unordered_map<std::uint64_t, std::unique_ptr<Entry>> entries_;
    std::vector<Entry*> live_;  // the same entries, dense, for the per-step passes
    ShapeCache shapes_;
    int triggerObjects_ = 0;
    std::uint32_t layerVersion_;
};

}  // namespace engine
