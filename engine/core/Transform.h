#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// Placement of a scene object: local position, rotation and scale relative to the parent, and
// the world values derived from the parents. Children are ordered; the child index is
// meaningful to content ("the third child of the first child").
//
// Axes: forward is +Z, up is +Y, right is +X, as seen by the object itself.
class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);  // local values only; no parent, no children

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& r) { localRotation_ = r; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // The world scale, ignoring any shear that rotated parents with uneven scales would add.
    Vector3 LossyScale() const;

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    // Turns so that forward points at `target` (a world point).
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));
    void Translate(const Vector3& worldOffset) { SetPosition(Position() + worldOffset); }

    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Directions are rotated only; vectors are rotated and scaled.
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;
    Vector3 TransformVector(const Vector3& local) const;
    Vector3 InverseTransformVector(const Vector3& world) const;

    Transform* Parent() const { return parent_; }
    Transform* Root() const;
    // Re-parents; with `worldPositionStays` the world placement is kept, otherwise the local
    // values. A parent of none makes the object a root of its scene. Refused (with a log line)
    // when `parent` is this transform or one of its descendants.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return Children().size(); }
    Transform* GetChild(std::size_t index) const {
        const std::vector<Transform*>& children = Children();
        return index < children.size() ? children[index] : nullptr;
    }
    const std::vector<Transform*>& Children() const {
        if (!unmadeFrom_.IsNone()) MakeChildren();
        return MadeChildren();
    }
    // The children made so far. A copy of a template leaves children that hold nothing but their
    // placement (an ant's body and its carrying socket) to be made when they are first asked for
    // (Children, ChildCount, GetChild, Find, or a new child): every ant of a swarm shares them
    // until then. A walk that looks for components can take this list, since those hold none.
    const std::vector<Transform*>& MadeChildren() const {
        if (childHoles_ != 0) CloseUpChildren();
        return children_;
    }
    // Index among the parent's children (or the scene's roots).
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // The first child with this name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

private:
    friend class Runtime;
    friend class SiblingSlots;
    void CloseUpChildren() const;
    void MakeChildren() const;

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    // Place in the parent's children (or the scene's roots); see SiblingSlots.
    std::uint32_t siblingSlot_ = 0;
    // Children taken out leave a hole until the list is next read.
    mutable std::uint32_t childHoles_ = 0;
    Transform* parent_ = nullptr;
    mutable std::vector<Transform*> children_;
    // The template object whose children this one's are copies of, while they are not made yet.
    mutable ObjectHandle unmadeFrom_;
};

}  // namespace engine
