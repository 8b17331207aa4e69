/*
 * Ties a collider's life to the current PhysicsWorld: enabling, disabling or changing it rebuilds
 * what the world keeps for the whole object. Without a world these calls do nothing beyond storing
 * the value.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& Collider::typeInfo = Reflect<Collider>("Collider")
                                         .Base<Component>()
                                         .Field("center", &Collider::center_)
                                         .Field("isTrigger", &Collider::isTrigger_);

Collider::~Collider() {
    // The trigger pairs kept from the last step hold raw pointers, so they must go before this
    // collider does.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Forget(*this);
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    Changed();
}

void Collider::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    Changed();
}

void Collider::Changed() {
    // An inactive collider only stores the value; OnEnable rebuilds with it later.
    if (!IsActiveAndEnabled()) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Rebuild(*GetGameObject());
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Rebuild(*GetGameObject());
}

void Collider::OnDisable() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (world == nullptr) return;
    world->Forget(*this);
    world->Rebuild(*GetGameObject());
}

}  // namespace engine
