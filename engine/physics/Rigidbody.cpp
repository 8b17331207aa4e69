/*
 * Stores a body's settings and velocities and tells the current PhysicsWorld when they change.
 * Settings such as mass or the agent flag lead to a rebuild of the whole object, while velocities
 * only raise a flag that the world takes through TakeVelocityChange. The world writes results back
 * through StoreVelocities, which leaves that flag alone, so a stored result is not mistaken for a
 * request from code.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& Rigidbody::typeInfo = Reflect<Rigidbody>("Rigidbody")
                                          .Base<Component>()
                                          .Field("mass", &Rigidbody::mass_)
                                          .Field("isKinematic", &Rigidbody::isKinematic_)
                                          .Field("useGravity", &Rigidbody::useGravity_)
                                          .Field("freezeRotationX", &Rigidbody::freezeRotationX_)
                                          .Field("freezeRotationY", &Rigidbody::freezeRotationY_)
                                          .Field("freezeRotationZ", &Rigidbody::freezeRotationZ_)
                                          .Field("agent", &Rigidbody::isAgent_)
                                          .Field("velocity", &Rigidbody::velocity_)
                                          .Field("angularVelocity", &Rigidbody::angularVelocity_);

void Rigidbody::SetMass(float mass) {
    mass_ = mass;
    Changed();
}

void Rigidbody::SetKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    Changed();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    Changed();
}

// Sets the three axes together, so that one call costs a single rebuild.
void Rigidbody::SetFreezeRotation(bool x, bool y, bool z) {
    freezeRotationX_ = x;
    freezeRotationY_ = y;
    freezeRotationZ_ = z;
    Changed();
}

// The rebuild is what moves the object between Bullet and the swarm, as the world picks the mover
// there.
void Rigidbody::SetAgent(bool agent) {
    isAgent_ = agent;
    Changed();
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    // No rebuild is needed; the flag stays up until it is taken, so of several calls before that
    // the last value counts.
    velocityChanged_ = true;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    angularVelocity_ = angularVelocity;
    velocityChanged_ = true;
}

void Rigidbody::Changed() {
    // While inactive the new value is just kept, and OnEnable rebuilds with it.
    if (!IsActiveAndEnabled()) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Rebuild(*GetGameObject());
}

void Rigidbody::OnEnable() {
    velocityChanged_ = true;  // a body made from content starts at its given velocity
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Rebuild(*GetGameObject());
}

void Rigidbody::OnDisable() {
    // The world leaves out a body that is not active and enabled, so the object's remaining
    // colliders become static.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Rebuild(*GetGameObject());
}

}  // namespace engine
