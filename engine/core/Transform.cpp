/*
 * Works out world placement from local values by walking up the parents, and keeps the parent
 * links and the ordered child and root lists in step. No world value is stored, so moving a parent
 * carries its descendants along at once, and a world read costs a walk to the root. World setters
 * go the other way and store the matching local value. Re-parenting ties both halves together: it
 * reads the world placement, changes the lists and the link, then writes the placement back
 * against the new parent.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SiblingSlots.h"
#include "engine/math/Rotations.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    // A zero divisor gives 0 on that axis instead of infinity or NaN: (6, 5, 4) by (2, 0, 4) gives
    // (3, 0, 1).
    auto div = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

// The sibling slot, hole count and source of unmade children also start at their defaults, so the
// copy is in no list yet.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Vector3 Transform::LocalEulerAngles() const { return Rotations::ToEuler(localRotation_); }

void Transform::SetLocalEulerAngles(const Vector3& degrees) { localRotation_ = Rotations::Euler(degrees); }

Vector3 Transform::Position() const {
    // The local position is already in the parent's space, so this transform's own rotation and
    // scale play no part.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    // Normalised because rounding in the parent chain would otherwise leave the stored rotation
    // slightly off unit length. A root stores the given value as it is.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : world;
}

Vector3 Transform::EulerAngles() const { return Rotations::ToEuler(Rotation()); }

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Rotations::Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

Vector3 Transform::Forward() const { return Rotation() * Vector3(0, 0, 1); }

Vector3 Transform::Right() const { return Rotation() * Vector3(1, 0, 0); }

Vector3 Transform::Up() const { return Rotation() * Vector3(0, 1, 0); }

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 direction = target - Position();
    // The limit applies to the squared length, so a target closer than about 0.000001 units gives
    // no usable direction and the rotation stays.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(Rotations::LookRotation(direction, worldUp));
}

Matrix4 Transform::LocalToWorldMatrix() const {
    // Applied right to left: scale, then rotation, then translation, the same order as in
    // TransformPoint.
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Matrix4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& local) const {
    // With position (1, 0, 0), scale 2 and no rotation, the local point (3, 0, 0) becomes (7, 0,
    // 0) in the parent's space.
    Vector3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // The parents are undone first, from the root down, and then this transform's steps in
    // reverse: (7, 0, 0) less position (1, 0, 0), over scale 2, is (3, 0, 0) again.
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(glm::inverse(localRotation_) * (p - localPosition_), localScale_);
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return Rotation() * local; }

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(Rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    // The position is left out, since a vector is an offset and not a place.
    Vector3 v = localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const {
    Vector3 v = parent_ ? parent_->InverseTransformVector(world) : world;
    return SafeDivide(glm::inverse(localRotation_) * v, localScale_);
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as its own child; SetParent relies on that
    // to refuse a transform as its own parent.
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Setting the same parent again succeeds without changing the sibling order or the placement.
    if (parent == parent_) return true;
    GameObject* object = GetGameObject();
    if (parent != nullptr && parent->IsChildOf(this)) {
        Log::Error("Cannot put '" + object->Name() + "' under '" + parent->GetGameObject()->Name() +
                   "': it would become its own ancestor.");
        return false;
    }
    // These must be read before parent_ changes, because they are worked out through the old
    // parent.
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = LossyScale();

    // Leave the old place: the parent's children, or the scene's roots.
    if (parent_ != nullptr) {
        SiblingSlots::Remove(parent_->children_, parent_->childHoles_, this);
    } else if (Scene* scene = object->GetScene()) {
        SiblingSlots::Remove(scene->roots_, scene->rootHoles_, object);
    }
    Scene* scene = object->GetScene();
    if (parent != nullptr) parent->Children();  // a new child comes after the ones not made yet
    parent_ = parent;
    if (parent_ != nullptr) {
        SiblingSlots::Append(parent_->children_, this);
        // A new child takes its parent's scene, while an object that becomes a root stays in the
        // scene it was in.
        scene = parent_->GetGameObject()->GetScene();
    } else if (scene != nullptr) {
        SiblingSlots::Append(scene->roots_, object);
    }
    if (worldPositionStays) {
        // The setters convert through parent_, so they must run after it points at the new parent.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 6 under a parent of world scale 2 gives a local scale of 3; an axis
        // where the parent's is 0 gets 0.
        localScale_ = parent_ ? SafeDivide(worldScale, parent_->LossyScale()) : worldScale;
    }
    Runtime* runtime = object->GetRuntime();
    // The runtime is told last, when the links, lists and placement already describe the new
    // state.
    runtime->OnSceneChanged(*object, scene);
    runtime->SyncHierarchy(*object);
    return true;
}

std::size_t Transform::SiblingIndex() const {
    if (parent_ != nullptr) {
        parent_->Children();  // closes the list up, so that the place is current
        return SiblingSlots::IndexOf(this);
    }
    const Scene* scene = GetGameObject()->GetScene();
    if (scene == nullptr) return 0;
    // Called only to close up the root list, which renumbers the slots; the returned list is not
    // needed.
    scene->Roots();
    return SiblingSlots::IndexOf(this);
}

void Transform::SetSiblingIndex(std::size_t index) {
    GetGameObject()->GetRuntime()->NoteSceneChanged();
    if (parent_ != nullptr) {
        SiblingSlots::Move(parent_->children_, parent_->childHoles_, this, index);
    } else if (Scene* scene = GetGameObject()->GetScene()) {
        SiblingSlots::Move(scene->roots_, scene->rootHoles_, GetGameObject(), index);
    }
}

void Transform::CloseUpChildren() const { SiblingSlots::CloseUp(children_, childHoles_); }

void Transform::MakeChildren() const {
    // Children() is const so that readers can use it, but making the children changes this
    // transform, hence the cast.
    GetGameObject()->GetRuntime()->MakeChildren(const_cast<Transform&>(*this));
}

// The largest index is clamped to the end of the list by SiblingSlots::Move.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

// Takes one name per turn and steps down into the first child that has it. It does not go back to
// try a later child of the same name, so "A/B" gives null when the first A has no B, even if a
// second A has one. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->Children()) {
            if (child->GetGameObject()->Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        // For "Body/Socket" the first turn leaves "Socket" and the second leaves nothing, which
        // ends the loop. A slash at the end also leaves nothing, so "Body/" finds the same child
        // as "Body".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace engine
