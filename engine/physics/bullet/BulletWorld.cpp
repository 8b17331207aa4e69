/*
 * Keeps Bullet's objects in line with the game objects that have colliders or a rigidbody, and
 * carries simulated results back. Rebuild makes one Entry per game object, owned by entries_ and
 * listed for iteration in live_; Bullet's objects point back to it through their user pointer.
 * Push takes in outside changes, Step simulates and writes moved bodies back, and
 * CollectTriggerPairs reads the contacts that are left. The position and rotation cached in an
 * Entry are how Push tells a change made elsewhere from the simulation's own.
 */
#include "engine/physics/bullet/BulletWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerPairs.h"
#include "engine/physics/bullet/BulletMath.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <new>

namespace engine {

// A group here is a packed word and not Bullet's usual set of bits: the layer number with two
// flags beside it, while the mask has one bit per layer. A pair needs a body on at least one side,
// so fixed colliders do not pair with each other. Objects of one game object do not pair either;
// they share the same group, so the user pointers need reading only when both sides carry
// kManyObjects.
bool BulletWorld::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const int g0 = p0->m_collisionFilterGroup, g1 = p1->m_collisionFilterGroup;
    if (((g0 | g1) & kHasBody) == 0) return false;
    const auto mask0 = static_cast<std::uint32_t>(p0->m_collisionFilterMask);
    if (((mask0 >> (g1 & kLayerBits)) & 1u) == 0) return false;
    if ((g0 & g1 & kManyObjects) == 0) return true;
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return o0->getUserPointer() != o1->getUserPointer();
}

BulletWorld::BulletWorld() : layerVersion_(Physics::LayerCollisionVersion()) {
    world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
}

BulletWorld::~BulletWorld() {
    for (Entry* entry : live_) RemoveFromWorld(*entry);
}

int BulletWorld::FilterGroup(const Entry& entry, int objects) {
    return entry.layer | (entry.body ? kHasBody : 0) | (objects > 1 ? kManyObjects : 0);
}

int BulletWorld::FilterMask(int layer) {
    std::uint32_t mask = 0;
    for (int other = 0; other < 32; ++other) {
        // A layer that collides only with layers 0 and 3 gets 1 + 8 = 9. Layer 31 lands in the
        // sign bit, which is why the filter casts back to unsigned before shifting.
        if (Physics::GetLayerCollision(layer, other)) mask |= 1u << other;
    }
    return static_cast<int>(mask);
}

// The user index is a part's index, or -1 for a compound body, where the child index goes through
// compoundParts. With a trigger as part 0 and solids as parts 1 and 2, compoundParts is {1, 2} and
// child 1 means part 2. A child index out of range falls back to the first solid, and an object
// without a user pointer, such as a query's probe, gives null.
Collider* BulletWorld::ColliderOf(const btCollisionObject* object, int child) {
    auto* entry = static_cast<Entry*>(object->getUserPointer());
    if (entry == nullptr) return nullptr;
    const int part = object->getUserIndex();
    if (part >= 0) return entry->parts[part].collider;
    if (entry->compoundParts.empty()) return nullptr;
    if (child < 0 || child >= static_cast<int>(entry->compoundParts.size())) child = 0;
    return entry->parts[entry->compoundParts[child]].collider;
}

bool BulletWorld::Accepts(const btCollisionObject* object, std::uint32_t layerMask, bool includeTriggers) {
    auto* entry = static_cast<Entry*>(object->getUserPointer());
    if (entry == nullptr) return false;
    if ((layerMask & (1u << entry->object->Layer())) == 0) return false;
    const int part = object->getUserIndex();
    return includeTriggers || part < 0 || !entry->parts[part].collider->IsTrigger();
}

btTransform BulletWorld::Placement(const Entry& entry) {
    return btTransform(ToBt(entry.rotation), ToBt(entry.position));
}

btTransform BulletWorld::BodyPlacement(const Entry& entry) {
    return entry.offsetIsIdentity ? Placement(entry) : Placement(entry) * entry.bodyOffset;
}

void BulletWorld::RemoveFromWorld(Entry& entry) {
    if (entry.rigid) world_.removeRigidBody(entry.rigid.get());
    for (Part& part : entry.parts) {
        if (!part.object) continue;
        world_.removeCollisionObject(part.object.get());
        if (part.trigger) --triggerObjects_;
    }
}

void BulletWorld::Remove(GameObject& object) {
    auto found = entries_.find(object.Id());
    if (found == entries_.end()) return;
    // Out of the world first, then off the list, and destroyed last, because both earlier steps
    // read the entry.
    RemoveFromWorld(*found->second);
    Unlist(*found->second);
    entries_.erase(found);
}

void BulletWorld::Rebuild(GameObject& object, Rigidbody* body, const std::vector<Collider*>& colliders) {
    Remove(object);
    if (colliders.empty() && body == nullptr) return;
    auto entry = std::make_unique<Entry>();
    Build(*entry, object, body, colliders);
    entry->slot = live_.size();
    // The entry lives on the heap, so its address stays good for live_ and for Bullet's user
    // pointers when entries_ takes ownership.
    live_.push_back(entry.get());
    entries_.emplace(object.Id(), std::move(entry));
}

// Fills the gap with the last entry, so removal takes constant time but changes the order: {A, B,
// C} without A becomes {C, B}, and C's slot is now 0. When the entry is itself the last, it is
// just popped.
void BulletWorld::Unlist(Entry& entry) {
    Entry* last = live_.back();
    live_[entry.slot] = last;
    last->slot = entry.slot;
    live_.pop_back();
}

void BulletWorld::Build(Entry& entry, GameObject& object, Rigidbody* body,
                        const std::vector<Collider*>& colliders) {
    Transform& transform = *object.GetTransform();
    entry.object = &object;
    entry.body = body;
    entry.position = transform.Position();
    entry.rotation = transform.Rotation();
    entry.scale = transform.LossyScale();
    entry.layer = object.Layer();
    entry.parts.reserve(colliders.size());
    for (Collider* c : colliders) {
        Part part;
        part.collider = c;
        part.trigger = c->IsTrigger();
        part.shape = shapes_.Get(ShapeKey::Of(*c, entry.scale));
        part.offset = btTransform(btQuaternion::getIdentity(), ToBt(c->Center() * entry.scale));
        entry.parts.push_back(std::move(part));
    }
    int solids = 0;
    for (const Part& part : entry.parts) solids += part.trigger ? 0 : 1;
    const int triggers = static_cast<int>(entry.parts.size()) - solids;
    // All solids of a body share one Bullet object while each trigger has its own: two solids and
    // a trigger make 2 objects with a body and 3 without. BuildBody puts this count into the
    // filter group, so it has to be set first.
    entry.objects = entry.body ? (solids > 0 ? 1 : 0) + triggers : static_cast<int>(entry.parts.size());
    if (entry.body) BuildBody(entry);
    const btTransform placement = Placement(entry);
    for (std::size_t i = 0; i < entry.parts.size(); ++i) {
        Part& part = entry.parts[i];
        if (!part.collider->IsTrigger() && entry.rigid) continue;
        part.object = std::make_unique<btCollisionObject>();
        part.object->setCollisionShape(part.shape.get());
        part.object->setWorldTransform(placement * part.offset);
        part.object->setUserPointer(&entry);
        part.object->setUserIndex(static_cast<int>(i));
        int flags = part.object->getCollisionFlags();
        if (part.collider->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (entry.body) {
            // Follows its body; never sleeps so that its pairs stay current.
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            part.object->setActivationState(DISABLE_DEACTIVATION);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
        }
        part.object->setCollisionFlags(flags);
        if (part.trigger) {
            // Marks the trigger's manifolds, so that they are found without reading both objects.
            part.object->setContactProcessingThreshold(kTriggerThreshold);
            ++triggerObjects_;
        }
        world_.addCollisionObject(part.object.get(), FilterGroup(entry, entry.objects),
                                  FilterMask(entry.layer));
    }
}

// Whether the body may sit at its one solid collider's centre instead of at the object's origin
// and move exactly as it would there: with no offset, or an offset along the object's up axis
// when the body may turn only about the world's up axis (an upright ant whose capsule stands
// on its feet).
bool BulletWorld::SitsAtItsCentre(const Rigidbody& body, const Vector3& offset) {
    if (offset == Vector3(0.0f)) return true;
    // An offset to the side would swing round the object's origin as the body turns, and a body
    // turning about the collider's centre would miss that movement.
    return offset.x == 0.0f && offset.z == 0.0f && body.FreezeRotationX() && body.FreezeRotationZ();
}

void BulletWorld::BuildBody(Entry& entry) {
    for (std::size_t i = 0; i < entry.parts.size(); ++i) {
        if (!entry.parts[i].collider->IsTrigger()) entry.compoundParts.push_back(static_cast<int>(i));
    }
    // A body with nothing solid meets nothing: it moves on its own (see MoveFreeBodies) and
    // carries its triggers.
    if (entry.compoundParts.empty()) return;
    const Rigidbody& body = *entry.body;
    btCollisionShape* shape = nullptr;
    if (entry.compoundParts.size() == 1) {
        Part& only = entry.parts[entry.compoundParts.front()];
        const Vector3 offset = FromBt(only.offset.getOrigin());
        if (SitsAtItsCentre(body, offset)) {
            entry.direct = true;
            entry.offsetIsIdentity = offset == Vector3(0.0f);
            entry.bodyOffset = only.offset;
            entry.bodyOffsetInverse = only.offset.inverse();
            shape = only.shape.get();
        }
    }
    if (!entry.direct) {
        entry.compound = std::make_unique<btCompoundShape>();
        // Children are added in the order of compoundParts; ColliderOf depends on the two
        // matching.
        for (int part : entry.compoundParts)
            entry.compound->addChildShape(entry.parts[part].offset, entry.parts[part].shape.get());
        shape = entry.compound.get();
    }
    // Bullet takes mass zero as immovable, so a body without positive mass is run as kinematic.
    const bool kinematic = body.IsKinematic() || body.Mass() <= 0.0f;
    const float mass = kinematic ? 0.0f : body.Mass();
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (!kinematic) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = BodyPlacement(entry);
    // Built in memory taken from the pool, with a deleter that carries a pointer to it, so
    // rigidPool_ has to outlive the bodies.
    entry.rigid = PooledRigid(new (rigidPool_.Take()) btRigidBody(info), RigidDelete{&rigidPool_});
    btRigidBody& rigid = *entry.rigid;
    rigid.setUserPointer(&entry);
    rigid.setUserIndex(entry.direct ? entry.compoundParts.front() : -1);
    if (kinematic) {
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setActivationState(DISABLE_DEACTIVATION);
    }
    // Set before the body is added, because addRigidBody would otherwise give it the world's
    // gravity.
    if (!body.UseGravity()) rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setAngularFactor(btVector3(body.FreezeRotationX() ? 0.0f : 1.0f,
                                     body.FreezeRotationY() ? 0.0f : 1.0f,
                                     body.FreezeRotationZ() ? 0.0f : 1.0f));
    world_.addRigidBody(&rigid, FilterGroup(entry, entry.objects), FilterMask(entry.layer));
    if (!body.UseGravity()) rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    if (!kinematic) {
        rigid.setLinearVelocity(ToBt(body.Velocity()));
        rigid.setAngularVelocity(ToBt(body.AngularVelocity()));
    }
}

void BulletWorld::PlaceParts(Entry& entry) {
    const btTransform placement = Placement(entry);
    for (Part& part : entry.parts) {
        if (part.object) part.object->setWorldTransform(placement * part.offset);
    }
}

// Objects that need remaking are only listed for the caller, since Rebuild changes live_ and this
// loop is walking it. They skip the rest because Build reads position, rotation and velocity
// afresh. A change in the layer table lists every entry.
void BulletWorld::Push(std::vector<GameObject*>& rebuild) {
    const bool matrixChanged = layerVersion_ != Physics::LayerCollisionVersion();
    layerVersion_ = Physics::LayerCollisionVersion();
    for (Entry* listed : live_) {
        Entry& entry = *listed;
        Transform& transform = *entry.object->GetTransform();
        // Pairs are filtered when made, so a new layer or scale remakes the object's pairs.
        if (transform.LossyScale() != entry.scale || entry.object->Layer() != entry.layer || matrixChanged) {
            rebuild.push_back(entry.object);
            continue;
        }
        const Vector3 position = transform.Position();
        const Quaternion rotation = transform.Rotation();
        if (position != entry.position || rotation != entry.rotation) {
            entry.position = position;
            entry.rotation = rotation;
            if (entry.rigid) {
                const btTransform placed = BodyPlacement(entry);
                entry.rigid->setWorldTransform(placed);
                entry.rigid->setInterpolationWorldTransform(placed);
                entry.rigid->activate();
            }
            PlaceParts(entry);
        }
        PushVelocity(entry);
    }
}

void BulletWorld::PushVelocity(Entry& entry) {
    if (entry.body == nullptr || !entry.body->TakeVelocityChange()) return;
    if (!entry.rigid || entry.rigid->isStaticOrKinematicObject()) return;
    entry.rigid->setLinearVelocity(ToBt(entry.body->Velocity()));
    entry.rigid->setAngularVelocity(ToBt(entry.body->AngularVelocity()));
    entry.rigid->activate();  // Bullet would put it to sleep even while it is being driven
}

// Free bodies move first, so their triggers are in place when Bullet looks for contacts. With zero
// substeps Bullet makes one step of exactly the given length and carries no remainder over.
void BulletWorld::Step(float seconds) {
    MoveFreeBodies(seconds);
    world_.stepSimulation(seconds, 0);
    WriteBack();
}

void BulletWorld::WriteBack() {
    for (Entry* listed : live_) {
        Entry& entry = *listed;
        if (!entry.rigid || entry.rigid->isStaticOrKinematicObject()) continue;
        // Goes from the body's centre back to the object's origin: with a collider centred 1 above
        // the feet and an upright body at height 1.4, the object goes to 0.4.
        const btTransform placed = entry.offsetIsIdentity
                                       ? entry.rigid->getWorldTransform()
                                       : entry.rigid->getWorldTransform() * entry.bodyOffsetInverse;
        Transform& transform = *entry.object->GetTransform();
        transform.SetPositionAndRotation(FromBt(placed.getOrigin()), FromBt(placed.getRotation()));
        // Compare against what the transform holds, so rounding is not taken for a teleport.
        entry.position = transform.Position();
        entry.rotation = transform.Rotation();
        entry.body->StoreVelocities(FromBt(entry.rigid->getLinearVelocity()),
                                    FromBt(entry.rigid->getAngularVelocity()));
        PlaceParts(entry);
    }
}

// Bodies with no solid collider fall and turn as their velocities say, with the same integration
// Bullet gives the others: the velocity first, then the move with it.
void BulletWorld::MoveFreeBodies(float seconds) {
    const Vector3 gravity = FromBt(world_.getGravity());
    for (Entry* listed : live_) {
        Entry& entry = *listed;
        if (entry.body == nullptr || entry.rigid || entry.body->IsKinematic() || entry.body->Mass() <= 0.0f)
            continue;
        const Rigidbody& body = *entry.body;
        entry.body->TakeVelocityChange();
        Vector3 velocity = body.Velocity();
        // From rest, with seconds at 0.02 and gravity at -9.81, the velocity becomes -0.1962 and
        // the object drops 0.0039 in this step.
        if (body.UseGravity()) velocity += gravity * seconds;
        Vector3 spin = body.AngularVelocity();
        if (body.FreezeRotationX()) spin.x = 0.0f;
        if (body.FreezeRotationY()) spin.y = 0.0f;
        if (body.FreezeRotationZ()) spin.z = 0.0f;
        Transform& transform = *entry.object->GetTransform();
        Quaternion rotation = transform.Rotation();
        const float turn = glm::length(spin) * seconds;
        // Spin is about world axes, hence the new turn on the left. Without any turn this is
        // skipped, as normalizing a zero spin would give NaN.
        if (turn > 0.0f) rotation = glm::normalize(glm::angleAxis(turn, glm::normalize(spin)) * rotation);
        transform.SetPositionAndRotation(transform.Position() + velocity * seconds, rotation);
        entry.position = transform.Position();
        entry.rotation = transform.Rotation();
        entry.body->StoreVelocities(velocity, spin);
        PlaceParts(entry);
    }
}

// Appends without clearing, triggers included, in the order of live_, which removals shuffle.
void BulletWorld::ListColliders(std::vector<Collider*>& colliders) const {
    for (const Entry* entry : live_) {
        for (const Part& part : entry->parts) colliders.push_back(part.collider);
    }
}

// Reads the contacts the last step left, so it belongs after Step. Each touching point adds its
// pair, so the same pair may be handed over several times.
void BulletWorld::CollectTriggerPairs(TriggerPairs& pairs) {
    if (triggerObjects_ == 0) return;
    const int count = dispatcher_.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(i);
        // A manifold takes the smaller threshold of its two objects, and objects that are not
        // triggers keep Bullet's default of BT_LARGE_FLOAT, so this passes over solid contacts
        // cheaply.
        if (!(manifold->getContactProcessingThreshold() < BT_LARGE_FLOAT)) continue;
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > 0.0f) continue;
            // Looked up for each point, because the points of one manifold may belong to different
            // children of a compound.
            Collider* a = ColliderOf(manifold->getBody0(), point.m_index0);
            Collider* b = ColliderOf(manifold->getBody1(), point.m_index1);
            if (a == nullptr || b == nullptr || a == b) continue;
            if (!a->IsTrigger() && !b->IsTrigger()) continue;
            pairs.Add(a, b);
        }
    }
}

}  // namespace engine
