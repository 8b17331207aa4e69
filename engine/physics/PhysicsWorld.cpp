/*
 * Runs physics through two movers, Bullet and the agent swarm, and presents them as one world.
 * Rebuild decides which of the two holds an object; Step applies pending rebuilds, steps Bullet,
 * then the agents, and last reports trigger pairs. Queries ask Bullet first and then let the
 * agents add to the same buffer. Components reach the world through Current, which the constructor
 * sets and Shutdown hands back.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerPairs.h"
#include "engine/physics/agents/AgentSwarm.h"
#include "engine/physics/agents/Obstacle.h"
#include "engine/physics/bullet/BulletQueries.h"
#include "engine/physics/bullet/BulletWorld.h"

#include <vector>

namespace engine {

struct PhysicsWorld::Impl {
    BulletWorld bullet;
    BulletQueries bulletQueries{bullet};
    AgentSwarm agents;
    TriggerPairs triggers;
    // This and the vectors below are scratch lists, cleared before each use and kept as members so
    // that their storage is reused.
    std::vector<GameObject*> rebuild;
    std::vector<Collider*> colliders;
    std::vector<Collider*> bulletColliders;
    std::vector<Obstacle> obstacles;

    // The body's one solid collider when it walks as an agent, or null.
    static Collider* AgentCollider(const Rigidbody* body, const std::vector<Collider*>& colliders) {
        // With two colliders, or a single trigger, the body stays on Bullet even when it is marked
        // as an agent.
        if (body == nullptr || !body->IsAgent() || colliders.size() != 1) return nullptr;
        return colliders.front()->IsTrigger() ? nullptr : colliders.front();
    }

    void Rebuild(GameObject& object) {
        colliders.clear();
        if (object.ActiveInHierarchy()) {
            for (Collider* c : object.GetComponents<Collider>()) {
                if (c->IsActiveAndEnabled()) colliders.push_back(c);
            }
        }
        Rigidbody* body = object.GetComponent<Rigidbody>();
        // A disabled body counts as none, so the object's colliders are rebuilt without it.
        if (body != nullptr && !(object.ActiveInHierarchy() && body->IsActiveAndEnabled())) body = nullptr;
        if (Collider* walker = AgentCollider(body, colliders)) {
            // An object must sit in one mover only, so each branch removes it from the other;
            // otherwise a body switching between agent and Bullet would be simulated and found
            // twice.
            bullet.Remove(object);
            agents.Set(object, *body, *walker);
            return;
        }
        agents.Remove(object);
        bullet.Rebuild(object, body, colliders);
    }

    void Step(float seconds) {
        // Both movers add their objects to the list first, and the rebuilds follow before either
        // steps, so the step runs on current shapes.
        rebuild.clear();
        bullet.Push(rebuild);
        agents.Push(rebuild);
        for (GameObject* object : rebuild) Rebuild(*object);
        bullet.Step(seconds);
        // Obstacles are made anew from Bullet's colliders after its step, so agents meet them
        // where they are now; with no agents the work is skipped.
        if (agents.Count() > 0) {
            bulletColliders.clear();
            bullet.ListColliders(bulletColliders);
            obstacles.clear();
            for (Collider* c : bulletColliders) obstacles.push_back(Obstacle::Of(*c));
            agents.Step(seconds, obstacles, triggers);
        }
        // Tell must come last: a pair not added by then counts as having left.
        bullet.CollectTriggerPairs(triggers);
        triggers.Tell();
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    // Remembers the world that was current, so that Shutdown can make it current again.
    previous_ = current_;
    current_ = this;
}

PhysicsWorld::~PhysicsWorld() { Shutdown(); }

PhysicsWorld& PhysicsWorld::Install(Runtime& runtime) {
    return *runtime.AddSystem(std::make_unique<PhysicsWorld>());
}

void PhysicsWorld::PhysicsStep(float stepSeconds) { impl_->Step(stepSeconds); }

void PhysicsWorld::Shutdown() {
    // The destructor calls this too, so a second call must change nothing.
    if (shutDown_) return;
    shutDown_ = true;
    if (current_ == this) current_ = previous_;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, Collider** buffer, int capacity,
                                std::uint32_t layerMask, bool includeTriggers) {
    if (buffer == nullptr || capacity <= 0) return 0;
    const int found =
        impl_->bulletQueries.OverlapSphere(center, radius, buffer, capacity, layerMask, includeTriggers);
    // The agents continue from the count Bullet found. They take no includeTriggers, because an
    // agent's collider is never a trigger.
    return impl_->agents.OverlapSphere(center, radius, buffer, found, capacity, layerMask);
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, Collider** buffer,
                             int capacity, std::uint32_t layerMask, bool includeTriggers) {
    if (buffer == nullptr || capacity <= 0) return 0;
    const int found =
        impl_->bulletQueries.OverlapBox(center, halfExtents, buffer, capacity, layerMask, includeTriggers);
    return impl_->agents.OverlapBox(center, halfExtents, buffer, found, capacity, layerMask);
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                             RaycastHit* buffer, int capacity, std::uint32_t layerMask,
                             bool includeTriggers) {
    const int found = impl_->bulletQueries.RaycastAll(origin, direction, maxDistance, buffer, capacity,
                                                      layerMask, includeTriggers);
    return impl_->agents.RaycastAll(origin, direction, maxDistance, buffer, found, capacity, layerMask);
}

void PhysicsWorld::Rebuild(GameObject& object) {
    // After shutdown, components may still be enabled, disabled or changed; their rebuilds are
    // ignored.
    if (!shutDown_) impl_->Rebuild(object);
}

void PhysicsWorld::Forget(Collider& collider) { impl_->triggers.Forget(collider); }

}  // namespace engine
