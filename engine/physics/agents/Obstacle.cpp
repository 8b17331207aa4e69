/*
 * Turns a collider into a flat footprint with a height range and keeps moving discs out of it. Of
 * reads the collider and its transform once and passes the measures to PlaceBox or PlaceCircle;
 * the result is a snapshot, so a collider that has moved needs a new one. Stop, Under and Touches
 * work on the stored values alone, with box tests done in the box's own axes. In the 2D vectors y
 * holds world z, and heights play no part in those three tests.
 */
#include "engine/physics/agents/Obstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kSkin = 1.0e-4f;  // how far outside a face a stopped agent is left

// A box of half extents `half` turned by `rotation`: upright ones keep their footprint, others
// stand in for their world-axis bounds.
void PlaceBox(Obstacle& o, const Vector3& centre, const Quaternion& rotation, const Vector3& half) {
    const Vector3 x = rotation * Vector3(1.0f, 0.0f, 0.0f);
    const Vector3 y = rotation * Vector3(0.0f, 1.0f, 0.0f);
    const Vector3 z = rotation * Vector3(0.0f, 0.0f, 1.0f);
    o.center = {centre.x, centre.z};
    // The limit is about 2.6 degrees of tilt, and a box turned upside down counts as upright too.
    // Within it x and z stay nearly level, so their flattened forms have a length to normalize.
    if (std::fabs(y.y) > 0.999f) {
        o.axisU = glm::normalize(Vector2(x.x, x.z));
        o.axisW = glm::normalize(Vector2(z.x, z.z));
        o.half = {half.x, half.z};
        o.bottom = centre.y - half.y;
        o.top = centre.y + half.y;
    } else {
        // Each turned axis adds its share to the world extents: half sizes (1, 2, 3) turned 90
        // degrees about z give (2, 1, 3). The footprint axes stay at their world-aligned defaults.
        const Vector3 extent = glm::abs(x) * half.x + glm::abs(y) * half.y + glm::abs(z) * half.z;
        o.half = {extent.x, extent.z};
        o.bottom = centre.y - extent.y;
        o.top = centre.y + extent.y;
    }
    // How far the turned rectangle reaches along world x and z: half sizes 2 and 1 at 45 degrees
    // reach 0.707 * 2 + 0.707 * 1 = 2.12 both ways.
    const Vector2 reach = glm::abs(o.axisU) * o.half.x + glm::abs(o.axisW) * o.half.y;
    o.boundsMin = o.center - reach;
    o.boundsMax = o.center + reach;
}

void PlaceCircle(Obstacle& o, const Vector3& centre, float radius, float halfHeight) {
    o.circle = true;
    o.center = {centre.x, centre.z};
    o.half = {radius, radius};
    o.bottom = centre.y - halfHeight;
    o.top = centre.y + halfHeight;
    o.boundsMin = o.center - Vector2(radius);
    o.boundsMax = o.center + Vector2(radius);
}

}  // namespace

Obstacle Obstacle::Of(Collider& collider) {
    Obstacle o;
    o.collider = &collider;
    o.layer = collider.GetGameObject()->Layer();
    o.trigger = collider.IsTrigger();
    const Transform& transform = *collider.GetTransform();
    const Quaternion rotation = transform.Rotation();
    const Vector3 scale = glm::abs(transform.LossyScale());
    // The offset takes the signed scale, so a mirrored object mirrors its collider's place, while
    // sizes use the absolute scale and stay positive.
    const Vector3 centre = transform.Position() + rotation * (collider.Center() * transform.LossyScale());
    switch (collider.Shape()) {
        case ColliderShape::Box:
            PlaceBox(o, centre, rotation,
                     glm::abs(static_cast<BoxCollider&>(collider).Size()) * scale * 0.5f);
            break;
        case ColliderShape::Sphere: {
            const float r = std::fabs(static_cast<SphereCollider&>(collider).Radius()) *
                            std::max({scale.x, scale.y, scale.z});
            PlaceCircle(o, centre, r, r);
            break;
        }
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<CapsuleCollider&>(collider);
            const int axis = std::clamp(capsule.Direction(), 0, 2);
            const float radius =
                std::fabs(capsule.Radius()) * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            // Height counts the round ends, so half of it cannot be less than the radius: height 1
            // with radius 1 gives 1, a plain sphere.
            const float halfLength = std::max(std::fabs(capsule.Height()) * scale[axis] * 0.5f, radius);
            const Vector3 up = rotation * Vector3(0.0f, 1.0f, 0.0f);
            if (axis == 1 && std::fabs(up.y) > 0.999f) {
                PlaceCircle(o, centre, radius, halfLength);
            } else {
                Vector3 half(radius);
                half[axis] = halfLength;
                PlaceBox(o, centre, rotation, half);
            }
            break;
        }
    }
    return o;
}

Vector2 Obstacle::ToLocal(const Vector2& point) const {
    const Vector2 d = point - center;
    return {glm::dot(d, axisU), glm::dot(d, axisW)};
}

Vector2 Obstacle::ToWorld(const Vector2& local) const { return center + axisU * local.x + axisW * local.y; }

void Obstacle::Stop(const Vector2& previous, Vector2& next, float radius) const {
    if (circle) {
        const Vector2 d = next - center;
        const float reach = half.x + radius;
        const float distance2 = glm::dot(d, d);
        if (distance2 >= reach * reach) return;
        const float distance = std::sqrt(distance2);
        // At the very centre there is no way out to read from the position, so the side the agent
        // came from is used, and world x if that is the centre as well; normalize below needs a
        // vector with length.
        Vector2 away = distance > 0.0f ? d / distance : previous - center;
        if (glm::dot(away, away) == 0.0f) away = {1.0f, 0.0f};
        next = center + glm::normalize(away) * (reach + kSkin);
        return;
    }
    const Vector2 h = half + Vector2(radius);
    const Vector2 from = ToLocal(previous);
    Vector2 to = ToLocal(next);
    const bool wasInside = std::fabs(from.x) < h.x && std::fabs(from.y) < h.y;
    if (wasInside) {
        // Already in (placed there, or pushed in by others): out the nearest face.
        if (!(std::fabs(to.x) < h.x && std::fabs(to.y) < h.y)) return;
        const float outX = h.x - std::fabs(to.x), outW = h.y - std::fabs(to.y);
        if (outX < outW)
            to.x = std::copysign(h.x + kSkin, to.x);
        else
            to.y = std::copysign(h.y + kSkin, to.y);
        next = ToWorld(to);
        return;
    }
    // Where the move enters the widened box, if it does (slab by slab).
    const Vector2 d = to - from;
    float enter = -1.0f, leave = 2.0f;
    int face = -1;
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0.0f) {
            if (std::fabs(from[axis]) >= h[axis]) return;
            continue;
        }
        float t0 = (-h[axis] - from[axis]) / d[axis];
        float t1 = (h[axis] - from[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        // The box is entered when its last slab is, so the largest t0 wins and its axis names the
        // face. With h.x 1.5, a move along x from -3 to 3 gives t0 = 0.25 and t1 = 0.75, and ends
        // at x = -1.5001.
        if (face < 0 || t0 > enter) {
            enter = t0;
            face = axis;
        }
        leave = std::min(leave, t1);
    }
    if (face < 0 || enter > leave || enter > 1.0f || enter < 0.0f) return;
    // Stop at the face and keep the move along it.
    to[face] = std::copysign(h[face] + kSkin, from[face]);
    next = ToWorld(to);
}

bool Obstacle::Under(const Vector2& point) const {
    if (circle) {
        const Vector2 d = point - center;
        return glm::dot(d, d) <= half.x * half.x;
    }
    const Vector2 local = ToLocal(point);
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y;
}

bool Obstacle::Touches(const Vector2& point, float radius) const {
    if (circle) {
        const Vector2 d = point - center;
        const float reach = half.x + radius;
        return glm::dot(d, d) <= reach * reach;
    }
    const Vector2 local = glm::abs(ToLocal(point));
    // The gap to the nearest point of the box, zero along an axis where the point lies within it.
    // Corners are round here but square in Stop: with half sizes 1 and radius 0.6, the point (1.5,
    // 1.5) is 0.71 away and does not touch.
    const Vector2 out = glm::max(local - half, Vector2(0.0f));
    return glm::dot(out, out) <= radius * radius;
}

}  // namespace engine
