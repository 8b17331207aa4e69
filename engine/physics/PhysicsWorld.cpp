#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerPairs.h"
#include "engine/physics/bullet/BulletQueries.h"
#include "engine/physics/bullet/BulletWorld.h"

#include <vector>

namespace engine {

struct PhysicsWorld::Impl {
    BulletWorld bullet;
    BulletQueries bulletQueries{bullet};
    TriggerPairs triggers;
    std::vector<GameObject*> rebuild;
    std::vector<Collider*> colliders;

    void Rebuild(GameObject& object) {
        colliders.clear();
        if (object.ActiveInHierarchy()) {
            for (Collider* c : object.GetComponents<Collider>()) {
                if (c->IsActiveAndEnabled()) colliders.push_back(c);
            }
        }
        Rigidbody* body = object.GetComponent<Rigidbody>();
        if (body != nullptr && !(object.ActiveInHierarchy() && body->IsActiveAndEnabled())) body = nullptr;
        bullet.Rebuild(object, body, colliders);
    }

    void Step(float seconds) {
        rebuild.clear();
        bullet.Push(rebuild);
        for (GameObject* object : rebuild) Rebuild(*object);
        bullet.Step(seconds);
        bullet.CollectTriggerPairs(triggers);
        triggers.Tell();
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    previous_ = current_;
    current_ = this;
}

PhysicsWorld::~PhysicsWorld() { Shutdown(); }

PhysicsWorld& PhysicsWorld::Install(Runtime& runtime) {
    return *runtime.AddSystem(std::make_unique<PhysicsWorld>());
}

void PhysicsWorld::PhysicsStep(float stepSeconds) { impl_->Step(stepSeconds); }

void PhysicsWorld::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    if (current_ == this) current_ = previous_;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, Collider** buffer, int capacity,
                                std::uint32_t layerMask, bool includeTriggers) {
    return impl_->bulletQueries.OverlapSphere(center, radius, buffer, capacity, layerMask, includeTriggers);
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, Collider** buffer,
                             int capacity, std::uint32_t layerMask, bool includeTriggers) {
    return impl_->bulletQueries.OverlapBox(center, halfExtents, buffer, capacity, layerMask, includeTriggers);
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                             RaycastHit* buffer, int capacity, std::uint32_t layerMask,
                             bool includeTriggers) {
    return impl_->bulletQueries.RaycastAll(origin, direction, maxDistance, buffer, capacity, layerMask,
                                           includeTriggers);
}

void PhysicsWorld::Rebuild(GameObject& object) {
    if (!shutDown_) impl_->Rebuild(object);
}

void PhysicsWorld::Forget(Collider& collider) { impl_->triggers.Forget(collider); }

}  // namespace engine
