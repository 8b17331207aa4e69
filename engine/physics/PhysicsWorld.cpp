#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <new>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// What makes a collider's shape at the object's world scale: its kind and measures. Colliders of
// the same measures share one shape (a swarm of ants has one capsule), which keeps the contact
// tests on memory that stays in the cache.
struct ShapeKey {
    static constexpr int kBox = 0, kSphere = 1, kCapsuleX = 2;  // a capsule along axis i is kCapsuleX + i
    int kind = kBox;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    // By the bits of the measures, so that even a NaN measure keeps the order strict.
    bool operator<(const ShapeKey& o) const {
        auto bits = [](const ShapeKey& k) {
            return std::tuple(k.kind, std::bit_cast<std::uint32_t>(k.a), std::bit_cast<std::uint32_t>(k.b),
                              std::bit_cast<std::uint32_t>(k.c));
        };
        return bits(*this) < bits(o);
    }
};

ShapeKey KeyOf(const Collider& collider, const Vector3& scale) {
    const Vector3 s = glm::abs(scale);
    switch (collider.Shape()) {
        case ColliderShape::Box: {
            const Vector3 half = glm::abs(static_cast<const BoxCollider&>(collider).Size()) * s * 0.5f;
            return {ShapeKey::kBox, half.x, half.y, half.z};
        }
        case ColliderShape::Sphere: {
            const float r =
                std::fabs(static_cast<const SphereCollider&>(collider).Radius()) * std::max({s.x, s.y, s.z});
            return {ShapeKey::kSphere, r, 0.0f, 0.0f};
        }
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const int axis = capsule.Direction();
            const float along = s[axis];
            const float across = MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float radius = std::fabs(capsule.Radius()) * across;
            const float cylinder = std::max(0.0f, std::fabs(capsule.Height()) * along - 2.0f * radius);
            return {ShapeKey::kCapsuleX + axis, radius, cylinder, 0.0f};
        }
    }
    return {};
}

// Bodies are kept side by side in blocks rather than wherever the heap puts them among the
// objects and components: Bullet walks every body several times per step.
class RigidPool {
public:
    RigidPool() = default;
    RigidPool(const RigidPool&) = delete;
    RigidPool& operator=(const RigidPool&) = delete;

    void* Take() {
        if (free_.empty()) Grow();
        void* slot = free_.back();
        free_.pop_back();
        return slot;
    }
    void Give(void* slot) { free_.push_back(static_cast<Slot*>(slot)); }

private:
    static constexpr std::size_t kPerBlock = 256;
    struct alignas(alignof(btRigidBody) > 16 ? alignof(btRigidBody) : 16) Slot {
        unsigned char bytes[sizeof(btRigidBody)];
    };
    void Grow() {
        blocks_.push_back(std::make_unique<Slot[]>(kPerBlock));
        Slot* block = blocks_.back().get();
        // Handed out in address order.
        for (std::size_t i = kPerBlock; i > 0; --i) free_.push_back(block + i - 1);
    }
    std::vector<std::unique_ptr<Slot[]>> blocks_;
    std::vector<Slot*> free_;
};

struct RigidDelete {
    RigidPool* pool = nullptr;
    void operator()(btRigidBody* body) const {
        body->~btRigidBody();
        pool->Give(body);
    }
};
using PooledRigid = std::unique_ptr<btRigidBody, RigidDelete>;

std::shared_ptr<btCollisionShape> MakeShape(const ShapeKey& key) {
    switch (key.kind) {
        case ShapeKey::kBox:
            return std::shared_ptr<btCollisionShape>(new btBoxShape(btVector3(key.a, key.b, key.c)));
        case ShapeKey::kSphere:
            return std::shared_ptr<btCollisionShape>(new btSphereShape(key.a));
        case ShapeKey::kCapsuleX:
            return std::shared_ptr<btCollisionShape>(new btCapsuleShapeX(key.a, key.b));
        case ShapeKey::kCapsuleX + 2:
            return std::shared_ptr<btCollisionShape>(new btCapsuleShapeZ(key.a, key.b));
        default:
            return std::shared_ptr<btCollisionShape>(new btCapsuleShape(key.a, key.b));
    }
}

}  // namespace

struct PhysicsWorld::Impl {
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
        std::size_t slot = 0;  // place in `live`
    };
    // Pairs are kept, and told, in the order their colliders were made rather than by their
    // addresses, so that a run plays out the same every time: the earlier-made collider of a pair
    // hears first.
    static bool Before(const Collider* x, const Collider* y) { return x->Serial() < y->Serial(); }
    struct Pair {
        Collider* a;
        Collider* b;
        bool operator==(const Pair&) const = default;
        bool operator<(const Pair& o) const { return a != o.a ? Before(a, o.a) : Before(b, o.b); }
    };
    enum class Moment { Enter, Stay, Exit };
    struct Report {
        Ref<Collider> a, b;
        Moment moment;
    };

    // Pairs need a body on one side, different objects, and layers that collide. This runs for every
    // overlapping pair of every step, so what it needs sits in the broadphase proxies themselves:
    // the group holds the layer and two flags, the mask the layers that layer collides with (the
    // entry was built with them: a new layer or matrix rebuilds it before the next step).
    static constexpr int kLayerBits = 0xff;
    static constexpr int kHasBody = 0x100;
    static constexpr int kManyObjects = 0x200;  // the entry has more than one collision object

    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const int g0 = p0->m_collisionFilterGroup, g1 = p1->m_collisionFilterGroup;
            if (((g0 | g1) & kHasBody) == 0) return false;
            const auto mask0 = static_cast<std::uint32_t>(p0->m_collisionFilterMask);
            if (((mask0 >> (g1 & kLayerBits)) & 1u) == 0) return false;
            if ((g0 & g1 & kManyObjects) == 0) return true;
            const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
            const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
            return o0->getUserPointer() != o1->getUserPointer();
        }
    };

    static int FilterGroup(const Entry& entry, int objects) {
        return entry.layer | (entry.body ? kHasBody : 0) | (objects > 1 ? kManyObjects : 0);
    }
    static int FilterMask(int layer) {
        std::uint32_t mask = 0;
        for (int other = 0; other < 32; ++other) {
            if (Physics::GetLayerCollision(layer, other)) mask |= 1u << other;
        }
        return static_cast<int>(mask);
    }

    RigidPool rigidPool;  // first, so it outlives every entry
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    Filter filter;
    std::unordered_map<std::uint64_t, std::unique_ptr<Entry>> entries;
    std::vector<Entry*> live;  // the same entries, dense, for the per-step passes
    std::map<ShapeKey, std::weak_ptr<btCollisionShape>> shapes;
    std::size_t pruneShapesAt = 64;
    int triggerObjects = 0;
    // A manifold takes the smaller threshold of its two objects; every other object keeps Bullet's
    // default (no limit), which is larger.
    static constexpr btScalar kTriggerThreshold = BT_LARGE_FLOAT * 0.5f;
    std::vector<Pair> previous, current;
    std::vector<Report> reports;
    std::vector<Ref<Component>> receivers;
    std::vector<GameObject*> rebuild;
    std::uint32_t layerVersion = Physics::LayerCollisionVersion();

    Impl() {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        world.getPairCache()->setOverlapFilterCallback(&filter);
    }

    ~Impl() {
        for (Entry* entry : live) RemoveFromWorld(*entry);
    }

    static Collider* ColliderOf(const btCollisionObject* object, int child) {
        auto* entry = static_cast<Entry*>(object->getUserPointer());
        if (entry == nullptr) return nullptr;
        const int part = object->getUserIndex();
        if (part >= 0) return entry->parts[part].collider;
        if (entry->compoundParts.empty()) return nullptr;
        if (child < 0 || child >= static_cast<int>(entry->compoundParts.size())) child = 0;
        return entry->parts[entry->compoundParts[child]].collider;
    }

    static btTransform Placement(const Entry& entry) {
        return btTransform(ToBt(entry.rotation), ToBt(entry.position));
    }

    static btTransform BodyPlacement(const Entry& entry) {
        return entry.offsetIsIdentity ? Placement(entry) : Placement(entry) * entry.bodyOffset;
    }

    void RemoveFromWorld(Entry& entry) {
        if (entry.rigid) world.removeRigidBody(entry.rigid.get());
        for (Part& part : entry.parts) {
            if (!part.object) continue;
            world.removeCollisionObject(part.object.get());
            if (part.trigger) --triggerObjects;
        }
    }

    static bool HasLiveBody(const GameObject& object) {
        const Rigidbody* body = object.GetComponent<Rigidbody>();
        return object.ActiveInHierarchy() && body != nullptr && body->IsActiveAndEnabled();
    }

    void Rebuild(GameObject& object) {
        auto found = entries.find(object.Id());
        if (found != entries.end()) {
            RemoveFromWorld(*found->second);
            Unlist(*found->second);
            entries.erase(found);
        }
        std::vector<Collider*> colliders;
        if (object.ActiveInHierarchy()) {
            for (Collider* c : object.GetComponents<Collider>()) {
                if (c->IsActiveAndEnabled()) colliders.push_back(c);
            }
        }
        if (colliders.empty() && !HasLiveBody(object)) return;
        auto entry = std::make_unique<Entry>();
        Build(*entry, object, colliders);
        entry->slot = live.size();
        live.push_back(entry.get());
        entries.emplace(object.Id(), std::move(entry));
    }

    std::shared_ptr<btCollisionShape> Shape(const ShapeKey& key) {
        std::weak_ptr<btCollisionShape>& cached = shapes[key];
        if (std::shared_ptr<btCollisionShape> shared = cached.lock()) return shared;
        std::shared_ptr<btCollisionShape> made = MakeShape(key);
        cached = made;
        // Shapes of measures no longer used (an object being scaled makes a new one each step).
        if (shapes.size() > pruneShapesAt) {
            std::erase_if(shapes, [](const auto& item) { return item.second.expired(); });
            pruneShapesAt = std::max<std::size_t>(64, shapes.size() * 2);
        }
        return made;
    }

    void Unlist(Entry& entry) {
        Entry* last = live.back();
        live[entry.slot] = last;
        last->slot = entry.slot;
        live.pop_back();
    }

    void Build(Entry& entry, GameObject& object, const std::vector<Collider*>& colliders) {
        Transform& transform = *object.GetTransform();
        entry.object = &object;
        Rigidbody* body = object.GetComponent<Rigidbody>();
        entry.body = body && body->IsActiveAndEnabled() ? body : nullptr;
        entry.position = transform.Position();
        entry.rotation = transform.Rotation();
        entry.scale = transform.LossyScale();
        entry.layer = object.Layer();
        entry.parts.reserve(colliders.size());
        for (Collider* c : colliders) {
            Part part;
            part.collider = c;
            part.trigger = c->IsTrigger();
            part.shape = Shape(KeyOf(*c, entry.scale));
            part.offset = btTransform(btQuaternion::getIdentity(), ToBt(c->Center() * entry.scale));
            entry.parts.push_back(std::move(part));
        }
        int solids = 0;
        for (const Part& part : entry.parts) solids += part.trigger ? 0 : 1;
        const int triggers = static_cast<int>(entry.parts.size()) - solids;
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
                ++triggerObjects;
            }
            world.addCollisionObject(part.object.get(), FilterGroup(entry, entry.objects),
                                     FilterMask(entry.layer));
        }
    }

    // Whether the body may sit at its one solid collider's centre instead of at the object's origin
    // and move exactly as it would there: with no offset, or an offset along the object's up axis
    // when the body may turn only about the world's up axis (an upright ant whose capsule stands
    // on its feet).
    static bool SitsAtItsCentre(const Rigidbody& body, const Vector3& offset) {
        if (offset == Vector3(0.0f)) return true;
        return offset.x == 0.0f && offset.z == 0.0f && body.FreezeRotationX() && body.FreezeRotationZ();
    }

    void BuildBody(Entry& entry) {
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
            for (int part : entry.compoundParts)
                entry.compound->addChildShape(entry.parts[part].offset, entry.parts[part].shape.get());
            shape = entry.compound.get();
        }
        const bool kinematic = body.IsKinematic() || body.Mass() <= 0.0f;
        const float mass = kinematic ? 0.0f : body.Mass();
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (!kinematic) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = BodyPlacement(entry);
        entry.rigid = PooledRigid(new (rigidPool.Take()) btRigidBody(info), RigidDelete{&rigidPool});
        btRigidBody& rigid = *entry.rigid;
        rigid.setUserPointer(&entry);
        rigid.setUserIndex(entry.direct ? entry.compoundParts.front() : -1);
        if (kinematic) {
            rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            rigid.setActivationState(DISABLE_DEACTIVATION);
        }
        if (!body.UseGravity()) rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setAngularFactor(btVector3(body.FreezeRotationX() ? 0.0f : 1.0f,
                                         body.FreezeRotationY() ? 0.0f : 1.0f,
                                         body.FreezeRotationZ() ? 0.0f : 1.0f));
        world.addRigidBody(&rigid, FilterGroup(entry, entry.objects), FilterMask(entry.layer));
        if (!body.UseGravity()) rigid.setGravity(btVector3(0.0f, 0.0f, 0.0f));
        if (!kinematic) {
            rigid.setLinearVelocity(ToBt(body.Velocity()));
            rigid.setAngularVelocity(ToBt(body.AngularVelocity()));
        }
    }

    void PlaceParts(Entry& entry) {
        const btTransform placement = Placement(entry);
        for (Part& part : entry.parts) {
            if (part.object) part.object->setWorldTransform(placement * part.offset);
        }
    }

    // Transforms moved by code since the last step teleport their bodies; new velocities apply.
    void Push(std::vector<GameObject*>& rebuild) {
        const bool matrixChanged = layerVersion != Physics::LayerCollisionVersion();
        layerVersion = Physics::LayerCollisionVersion();
        for (Entry* listed : live) {
            Entry& entry = *listed;
            Transform& transform = *entry.object->GetTransform();
            // Pairs are filtered when made, so a new layer or scale remakes the object's pairs.
            if (transform.LossyScale() != entry.scale || entry.object->Layer() != entry.layer ||
                matrixChanged) {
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

    static void PushVelocity(Entry& entry) {
        if (entry.body == nullptr || !entry.body->TakeVelocityChange()) return;
        if (!entry.rigid || entry.rigid->isStaticOrKinematicObject()) return;
        entry.rigid->setLinearVelocity(ToBt(entry.body->Velocity()));
        entry.rigid->setAngularVelocity(ToBt(entry.body->AngularVelocity()));
        entry.rigid->activate();  // Bullet would put it to sleep even while it is being driven
    }

    void WriteBack() {
        for (Entry* listed : live) {
            Entry& entry = *listed;
            if (!entry.rigid || entry.rigid->isStaticOrKinematicObject()) continue;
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

    // Bodies with no solid collider fall and turn as their velocities say, with the same
    // integration Bullet gives the others: the velocity first, then the move with it.
    void MoveFreeBodies(float seconds) {
        const Vector3 gravity = FromBt(world.getGravity());
        for (Entry* listed : live) {
            Entry& entry = *listed;
            if (entry.body == nullptr || entry.rigid || entry.body->IsKinematic() || entry.body->Mass() <= 0.0f)
                continue;
            const Rigidbody& body = *entry.body;
            entry.body->TakeVelocityChange();
            Vector3 velocity = body.Velocity();
            if (body.UseGravity()) velocity += gravity * seconds;
            Vector3 spin = body.AngularVelocity();
            if (body.FreezeRotationX()) spin.x = 0.0f;
            if (body.FreezeRotationY()) spin.y = 0.0f;
            if (body.FreezeRotationZ()) spin.z = 0.0f;
            Transform& transform = *entry.object->GetTransform();
            Quaternion rotation = transform.Rotation();
            const float turn = glm::length(spin) * seconds;
            if (turn > 0.0f) rotation = glm::normalize(glm::angleAxis(turn, glm::normalize(spin)) * rotation);
            transform.SetPositionAndRotation(transform.Position() + velocity * seconds, rotation);
            entry.position = transform.Position();
            entry.rotation = transform.Rotation();
            entry.body->StoreVelocities(velocity, spin);
            PlaceParts(entry);
        }
    }

    void CollectPairs() {
        current.clear();
        if (triggerObjects == 0) return;
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            if (!(manifold->getContactProcessingThreshold() < BT_LARGE_FLOAT)) continue;
            for (int p = 0; p < manifold->getNumContacts(); ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                if (point.getDistance() > 0.0f) continue;
                Collider* a = ColliderOf(manifold->getBody0(), point.m_index0);
                Collider* b = ColliderOf(manifold->getBody1(), point.m_index1);
                if (a == nullptr || b == nullptr || a == b) continue;
                if (!a->IsTrigger() && !b->IsTrigger()) continue;
                current.push_back(Before(a, b) ? Pair{a, b} : Pair{b, a});
            }
        }
        std::sort(current.begin(), current.end());
        current.erase(std::unique(current.begin(), current.end()), current.end());
    }

    void Report(Collider* a, Collider* b, Moment moment) {
        reports.push_back({Ref<Collider>(a), Ref<Collider>(b), moment});
    }

    void CollectReports() {
        reports.clear();
        auto p = previous.begin();
        auto c = current.begin();
        while (p != previous.end() || c != current.end()) {
            if (c == current.end() || (p != previous.end() && *p < *c)) {
                Report(p->a, p->b, Moment::Exit);
                ++p;
            } else if (p == previous.end() || *c < *p) {
                Report(c->a, c->b, Moment::Enter);
                ++c;
            } else {
                Report(c->a, c->b, Moment::Stay);
                ++p;
                ++c;
            }
        }
        previous.swap(current);
    }

    void Deliver(Collider& self, Collider& other, Moment moment) {
        receivers.clear();
        for (const auto& component : self.GetGameObject()->Components())
            receivers.emplace_back(component.get());
        for (const Ref<Component>& ref : receivers) {
            Component* component = ref.Get();
            if (component == nullptr) continue;
            if (moment == Moment::Enter) component->OnTriggerEnter(other);
            if (moment == Moment::Stay) component->OnTriggerStay(other);
            if (moment == Moment::Exit) component->OnTriggerExit(other);
        }
    }

    void Dispatch() {
        for (std::size_t i = 0; i < reports.size(); ++i) {
            const Moment moment = reports[i].moment;
            Collider* a = reports[i].a.Get();
            Collider* b = reports[i].b.Get();
            if (a == nullptr || b == nullptr) continue;
            // A collider switched off by an earlier report has ended its pairs without a leave.
            if (!a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
            Deliver(*a, *b, moment);
            a = reports[i].a.Get();
            b = reports[i].b.Get();
            if (a == nullptr || b == nullptr || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled())
                continue;
            Deliver(*b, *a, moment);
        }
        reports.clear();
    }

    void Forget(Collider& collider) {
        std::erase_if(previous, [&](const Pair& pair) { return pair.a == &collider || pair.b == &collider; });
    }

    void Step(float seconds) {
        rebuild.clear();
        Push(rebuild);
        for (GameObject* object : rebuild) Rebuild(*object);
        MoveFreeBodies(seconds);
        world.stepSimulation(seconds, 0);
        WriteBack();
        CollectPairs();
        CollectReports();
        Dispatch();
    }

    bool Accepts(const btCollisionObject* object, std::uint32_t layerMask, bool includeTriggers) const {
        auto* entry = static_cast<Entry*>(object->getUserPointer());
        if (entry == nullptr) return false;
        if ((layerMask & (1u << entry->object->Layer())) == 0) return false;
        const int part = object->getUserIndex();
        return includeTriggers || part < 0 || !entry->parts[part].collider->IsTrigger();
    }

    struct OverlapCallback : btCollisionWorld::ContactResultCallback {
        const Impl* impl;
        const btCollisionObject* probe;
        Collider** buffer;
        int capacity;
        int count = 0;
        std::uint32_t layerMask;
        bool includeTriggers;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return impl->Accepts(static_cast<btCollisionObject*>(proxy->m_clientObject), layerMask,
                                 includeTriggers);
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet also hands back points within its contact margin that do not touch yet.
            if (point.getDistance() > 0.0f) return 0.0f;
            const bool first = w0->getCollisionObject() != probe;
            Collider* hit = ColliderOf(first ? w0->getCollisionObject() : w1->getCollisionObject(),
                                       first ? index0 : index1);
            if (hit == nullptr || count >= capacity) return 0.0f;
            if (std::find(buffer, buffer + count, hit) != buffer + count) return 0.0f;
            buffer[count++] = hit;
            return 0.0f;
        }
    };

    int Overlap(btCollisionShape& shape, const Vector3& center, Collider** buffer, int capacity,
                std::uint32_t layerMask, bool includeTriggers) {
        if (buffer == nullptr || capacity <= 0) return 0;
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
        OverlapCallback callback;
        callback.impl = this;
        callback.probe = &probe;
        callback.buffer = buffer;
        callback.capacity = capacity;
        callback.layerMask = layerMask;
        callback.includeTriggers = includeTriggers;
        world.contactTest(&probe, callback);
        return callback.count;
    }

    struct RayCallback : btCollisionWorld::RayResultCallback {
        const Impl* impl;
        RaycastHit* buffer;
        int capacity;
        int count = 0;
        std::uint32_t layerMask;
        bool includeTriggers;
        btVector3 from, to;

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return impl->Accepts(static_cast<btCollisionObject*>(proxy->m_clientObject), layerMask,
                                 includeTriggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            RaycastHit hit;
            hit.collider = ColliderOf(result.m_collisionObject, child);
            if (hit.collider == nullptr) return m_closestHitFraction;
            const float fraction = result.m_hitFraction;
            const btVector3 normal =
                normalInWorldSpace
                    ? result.m_hitNormalLocal
                    : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            hit.point = FromBt(from.lerp(to, fraction));
            hit.normal = FromBt(normal.normalized());
            hit.distance = (to - from).length() * fraction;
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
            return m_closestHitFraction;
        }
    };

    int Ray(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* buffer,
            int capacity, std::uint32_t layerMask, bool includeTriggers) {
        if (buffer == nullptr || capacity <= 0 || !(maxDistance > 0.0f)) return 0;
        const float length = glm::length(direction);
        if (!(length > 0.0f)) return 0;
        const float reach = std::min(maxDistance, 1.0e6f);
        RayCallback callback;
        callback.impl = this;
        callback.buffer = buffer;
        callback.capacity = capacity;
        callback.layerMask = layerMask;
        callback.includeTriggers = includeTriggers;
        callback.from = ToBt(origin);
        callback.to = ToBt(origin + direction / length * reach);
        world.rayTest(callback.from, callback.to, callback);
        return callback.count;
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
    if (!(radius >= 0.0f)) return 0;
    btSphereShape shape(radius);
    return impl_->Overlap(shape, center, buffer, capacity, layerMask, includeTriggers);
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, Collider** buffer,
                             int capacity, std::uint32_t layerMask, bool includeTriggers) {
    btBoxShape shape(ToBt(glm::abs(halfExtents)));
    return impl_->Overlap(shape, center, buffer, capacity, layerMask, includeTriggers);
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                             RaycastHit* buffer, int capacity, std::uint32_t layerMask,
                             bool includeTriggers) {
    return impl_->Ray(origin, direction, maxDistance, buffer, capacity, layerMask, includeTriggers);
}

void PhysicsWorld::Rebuild(GameObject& object) {
    if (!shutDown_) impl_->Rebuild(object);
}

void PhysicsWorld::Forget(Collider& collider) { impl_->Forget(collider); }

}  // namespace engine
