#include "engine/physics/agents/AgentSwarm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerPairs.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kGravity = -9.81f;
constexpr float kMinCell = 0.25f;
// How many agents ahead their objects are fetched from memory.
constexpr std::size_t kAhead = 16;

// How far up an agent steps onto what it walks into, for its height: just enough that the top of
// the ground it stands on, or a seam between two grounds, never stops it.
float StepHeight(float height) { return std::min(0.05f, 0.25f * height); }

// Reach across, lowest and highest point of the collider above its object's origin.
void Measure(const Collider& collider, const Vector3& lossyScale, float& reach, float& feet, float& head) {
    const Vector3 s = glm::abs(lossyScale);
    const float y = collider.Center().y * lossyScale.y;
    float down = 0.0f;
    switch (collider.Shape()) {
        case ColliderShape::Box: {
            const Vector3 half = glm::abs(static_cast<const BoxCollider&>(collider).Size()) * s * 0.5f;
            reach = std::max(half.x, half.z);
            down = half.y;
            break;
        }
        case ColliderShape::Sphere:
            reach = down =
                std::fabs(static_cast<const SphereCollider&>(collider).Radius()) * std::max({s.x, s.y, s.z});
            break;
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            const int axis = std::clamp(capsule.Direction(), 0, 2);
            const float radius = std::fabs(capsule.Radius()) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float halfLength = std::max(std::fabs(capsule.Height()) * s[axis] * 0.5f, radius);
            reach = axis == 1 ? radius : halfLength;
            down = axis == 1 ? halfLength : radius;
            break;
        }
    }
    feet = y - down;
    head = y + down;
}

// Distance squared between the upright segment (x, z, from y0 to y1) and a point.
float SegmentDistance2(const Vector2& at, float y0, float y1, const Vector3& point) {
    const float dy = point.y < y0 ? y0 - point.y : (point.y > y1 ? point.y - y1 : 0.0f);
    const Vector2 d = Vector2(point.x, point.z) - at;
    return glm::dot(d, d) + dy * dy;
}

// The first t >= 0 at which origin + t * dir (dir of unit length) meets the sphere, or a negative.
float RaySphere(const Vector3& origin, const Vector3& dir, const Vector3& centre, float radius) {
    const Vector3 m = origin - centre;
    const float b = glm::dot(m, dir);
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f) return -1.0f;  // starts inside: rays leave shapes they start in, as Bullet's do
    const float disc = b * b - c;
    if (disc < 0.0f) return -1.0f;
    const float t = -b - std::sqrt(disc);
    return t >= 0.0f ? t : -1.0f;
}

// The first t >= 0 at which the ray meets the upright capsule, with the normal there, or negative.
float RayCapsule(const Vector3& origin, const Vector3& dir, const Vector2& at, float y0, float y1,
                 float radius, Vector3& normal) {
    if (SegmentDistance2(at, y0, y1, origin) <= radius * radius) return -1.0f;
    float best = -1.0f;
    // The side, as a circle seen from above.
    const Vector2 o(origin.x - at.x, origin.z - at.y), d(dir.x, dir.z);
    const float a = glm::dot(d, d);
    if (a > 0.0f) {
        const float b = glm::dot(o, d);
        const float c = glm::dot(o, o) - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float t = (-b - std::sqrt(disc)) / a;
            const float y = origin.y + dir.y * t;
            if (t >= 0.0f && y >= y0 && y <= y1) {
                best = t;
                const Vector2 n = glm::normalize(o + d * t);
                normal = Vector3(n.x, 0.0f, n.y);
            }
        }
    }
    for (const float y : {y0, y1}) {
        const Vector3 centre(at.x, y, at.y);
        const float t = RaySphere(origin, dir, centre, radius);
        if (t >= 0.0f && (best < 0.0f || t < best)) {
            best = t;
            normal = glm::normalize(origin + dir * t - centre);
        }
    }
    return best;
}

}  // namespace

std::uint64_t AgentSwarm::ObjectKey(const GameObject& object) { return object.Id(); }

void AgentSwarm::Set(GameObject& object, Rigidbody& body, Collider& collider) {
    auto found = slots_.find(ObjectKey(object));
    std::int32_t i = 0;
    if (found != slots_.end()) {
        i = found->second;
    } else {
        i = static_cast<std::int32_t>(objects_.size());
        slots_.emplace(ObjectKey(object), i);
        objects_.push_back(&object);
        transforms_.push_back(object.GetTransform());
        bodies_.push_back(&body);
        colliders_.push_back(&collider);
        layers_.push_back(0);
        scales_.emplace_back(1.0f);
        radii_.push_back(0.0f);
        feet_.push_back(0.0f);
        heads_.push_back(0.0f);
        alive_.push_back(1);
        still_.push_back(0);
        falls_.push_back(1);
        positions_.push_back(object.GetTransform()->Position());
        velocities_.push_back(body.Velocity());
        flat_.emplace_back(positions_.back().x, positions_.back().z);
        moved_.push_back(flat_.back());
        pushed_.push_back(flat_.back());
        heights_.push_back(positions_.back().y);
    }
    const std::size_t at = static_cast<std::size_t>(i);
    bodies_[at] = &body;
    colliders_[at] = &collider;
    layers_[at] = object.Layer();
    scales_[at] = object.GetTransform()->LossyScale();
    Measure(collider, scales_[at], radii_[at], feet_[at], heads_[at]);
    widest_ = std::max(widest_, radii_[at]);
    still_[at] = body.IsKinematic() || body.Mass() <= 0.0f ? 1 : 0;
    falls_[at] = body.UseGravity() ? 1 : 0;
    velocities_[at] = body.Velocity();
    body.TakeVelocityChange();
}

void AgentSwarm::Remove(const GameObject& object) {
    auto found = slots_.find(ObjectKey(object));
    if (found == slots_.end()) return;
    alive_[static_cast<std::size_t>(found->second)] = 0;
    slots_.erase(found);
    ++dead_;
}

// Closes the gaps the removed agents left, keeping the order of the others.
void AgentSwarm::Compact() {
    if (dead_ == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (!alive_[i]) continue;
        if (kept != i) {
            objects_[kept] = objects_[i];
            transforms_[kept] = transforms_[i];
            bodies_[kept] = bodies_[i];
            colliders_[kept] = colliders_[i];
            layers_[kept] = layers_[i];
            scales_[kept] = scales_[i];
            radii_[kept] = radii_[i];
            feet_[kept] = feet_[i];
            heads_[kept] = heads_[i];
            alive_[kept] = 1;
            still_[kept] = still_[i];
            falls_[kept] = falls_[i];
            positions_[kept] = positions_[i];
            velocities_[kept] = velocities_[i];
            slots_[ObjectKey(*objects_[kept])] = static_cast<std::int32_t>(kept);
        }
        ++kept;
    }
    for (auto* list : {&flat_, &moved_, &pushed_}) list->resize(kept);
    objects_.resize(kept);
    transforms_.resize(kept);
    bodies_.resize(kept);
    colliders_.resize(kept);
    layers_.resize(kept);
    scales_.resize(kept);
    radii_.resize(kept);
    feet_.resize(kept);
    heads_.resize(kept);
    alive_.resize(kept);
    still_.resize(kept);
    falls_.resize(kept);
    positions_.resize(kept);
    velocities_.resize(kept);
    heights_.resize(kept);
    dead_ = 0;
    gridded_ = 0;  // the grid's indices are stale until the step lays it again
    widest_ = 0.0f;
    for (const float r : radii_) widest_ = std::max(widest_, r);
}

void AgentSwarm::ReadMatrix() {
    if (matrixVersion_ == Physics::LayerCollisionVersion()) return;
    matrixVersion_ = Physics::LayerCollisionVersion();
    for (int a = 0; a < 32; ++a) {
        masks_[a] = 0;
        for (int b = 0; b < 32; ++b) masks_[a] |= Physics::GetLayerCollision(a, b) ? (1u << b) : 0u;
    }
}

void AgentSwarm::Push(std::vector<GameObject*>& rebuild) {
    Compact();
    ReadMatrix();
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) Prefetch(i + kAhead, true);
        Transform& transform = *transforms_[i];
        const bool root = transform.Parent() == nullptr;
        if (objects_[i]->Layer() != layers_[i] ||
            (root ? transform.LocalScale() : transform.LossyScale()) != scales_[i]) {
            rebuild.push_back(objects_[i]);
            continue;
        }
        positions_[i] = root ? transform.LocalPosition() : transform.Position();
        Rigidbody& body = *bodies_[i];
        velocities_[i] = body.Velocity();
        body.TakeVelocityChange();
        still_[i] = body.IsKinematic() || body.Mass() <= 0.0f ? 1 : 0;
        falls_[i] = body.UseGravity() ? 1 : 0;
    }
}

// Each agent's objects lie apart in memory: asking for those a few agents ahead while this one is
// worked on overlaps the waits for memory instead of taking them one after another.
void AgentSwarm::Prefetch(std::size_t i, bool withObject) const {
    __builtin_prefetch(transforms_[i]);
    __builtin_prefetch(bodies_[i]);
    if (withObject) __builtin_prefetch(objects_[i]);
}

void AgentSwarm::Step(float seconds, const std::vector<Obstacle>& obstacles, TriggerPairs& pairs) {
    Compact();  // a rebuild since the push may have removed some
    ReadMatrix();
    const int count = static_cast<int>(objects_.size());
    float fastest = 0.0f;
    for (int i = 0; i < count; ++i) {
        flat_[i] = {positions_[i].x, positions_[i].z};
        fastest = std::max(fastest, glm::length(Vector2(velocities_[i].x, velocities_[i].z)));
    }
    // Obstacles are listed in every cell within reach of the agents starting there; what stops
    // agents and what only tells them apart, so that neither pass walks the other's.
    grid_.Lay(flat_.data(), count, std::max(2.0f * widest_, kMinCell), 4 * count + 64);
    const float reach = 3.0f * widest_ + fastest * seconds;
    for (const bool trigger : {false, true}) {
        lows_.clear();
        highs_.clear();
        ids_.clear();
        for (std::size_t o = 0; o < obstacles.size(); ++o) {
            if (obstacles[o].trigger != trigger) continue;
            lows_.push_back(obstacles[o].boundsMin);
            highs_.push_back(obstacles[o].boundsMax);
            ids_.push_back(static_cast<std::int32_t>(o));
        }
        AgentGrid& into = trigger ? triggerGrid_ : obstacleGrid_;
        into.LayLike(grid_);
        into.FillBoxes(lows_.data(), highs_.data(), ids_.data(), static_cast<int>(ids_.size()), reach);
    }
    Move(seconds, obstacles);
    Separate(obstacles);
    WriteBack();
    FindTriggers(obstacles, pairs);
    for (int i = 0; i < count; ++i) flat_[i] = {positions_[i].x, positions_[i].z};
    // Queries look in the grid of the agents after their own moves: the pushes since are at most
    // an agent's reach, which they look beyond.
    std::swap(grid_, pushGrid_);
    gridded_ = count;
}

void AgentSwarm::Move(float seconds, const std::vector<Obstacle>& obstacles) {
    const int count = static_cast<int>(objects_.size());
    for (int i = 0; i < count; ++i) {
        const Vector2 from = flat_[i];
        if (still_[i]) {
            moved_[i] = from;
            heights_[i] = positions_[i].y;
            continue;
        }
        Vector3& v = velocities_[i];
        if (falls_[i]) v.y += kGravity * seconds;
        float y = positions_[i].y + v.y * seconds;
        const Vector2 free = from + Vector2(v.x, v.z) * seconds;
        Vector2 to = free;
        const float feetBefore = positions_[i].y + feet_[i];
        const float step = StepHeight(heads_[i] - feet_[i]);
        // What rises above the feet as they were walls; what the agent falls onto is ground.
        const float lowest = feetBefore + step;
        const float highest = std::max(positions_[i].y, y) + heads_[i];
        const int cx = obstacleGrid_.CellX(from.x), cz = obstacleGrid_.CellZ(from.y);
        const std::int32_t* begin = obstacleGrid_.Begin(cx, cz);
        const std::int32_t* end = obstacleGrid_.End(cx, cz);
        // Twice: sliding along one wall may lead into another.
        for (int pass = 0; pass < 2; ++pass) {
            for (const std::int32_t* o = begin; o != end; ++o) {
                const Obstacle& wall = obstacles[static_cast<std::size_t>(*o)];
                if (!Collide(layers_[i], wall.layer)) continue;
                if (wall.top > lowest && wall.bottom < highest) wall.Stop(from, to, radii_[i]);
            }
        }
        float ground = -INFINITY;
        for (const std::int32_t* o = begin; o != end; ++o) {
            const Obstacle& floor = obstacles[static_cast<std::size_t>(*o)];
            if (!Collide(layers_[i], floor.layer)) continue;
            if (floor.top <= std::max(feetBefore, y + feet_[i]) + step && floor.top > ground &&
                floor.Under(to))
                ground = floor.top;
        }
        if (y + feet_[i] <= ground) {
            y = ground - feet_[i];
            if (v.y < 0.0f) v.y = 0.0f;
        }
        // The velocity the move kept: what a wall took away is gone.
        if (to != free) {
            v.x = (to.x - from.x) / seconds;
            v.z = (to.y - from.y) / seconds;
        }
        moved_[i] = to;
        heights_[i] = y;
    }
}

// Every overlapping pair is found once, from the earlier of its two in the grid's order, and each
// side takes its share of the push: half, or all of it against a still agent.
void AgentSwarm::Separate(const std::vector<Obstacle>& obstacles) {
    const int count = static_cast<int>(objects_.size());
    AgentGrid& near = pushGrid_;
    near.LayLike(grid_);
    near.FillPoints(moved_.data(), count);
    // What the test of a pair reads, copied cell by cell so that neighbouring cells are runs of
    // memory.
    const std::vector<std::int32_t>& order = near.Items();
    packed_.resize(order.size());
    pushes_.assign(order.size(), Vector2(0.0f));
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int j = order[k];
        packed_[k] = {moved_[j],
                      heights_[j] + feet_[j],
                      heights_[j] + heads_[j],
                      radii_[j],
                      static_cast<std::uint32_t>(layers_[j]),
                      still_[j] ? 0.0f : 1.0f,
                      j};
    }
    // `mine` is a's push so far.
    const auto pair = [&](const Packed& a, Vector2& mine, std::size_t m) {
        const Packed& b = packed_[m];
        if (a.moves + b.moves == 0.0f || ((masks_[a.layer] >> b.layer) & 1u) == 0) return;
        if (b.bottom >= a.top || b.top <= a.bottom) return;
        const Vector2 d = a.at - b.at;
        const float reach = a.radius + b.radius;
        const float distance2 = glm::dot(d, d);
        if (distance2 >= reach * reach) return;
        const float distance = std::sqrt(distance2);
        // Two in the same spot part along x, the earlier made to the left.
        const Vector2 away = distance > 0.0f ? d / distance : Vector2(a.index < b.index ? -1.0f : 1.0f, 0.0f);
        const Vector2 push = away * (reach - distance);
        const float shareA = a.moves * (b.moves > 0.0f ? 0.5f : 1.0f);
        const float shareB = b.moves * (a.moves > 0.0f ? 0.5f : 1.0f);
        mine += push * shareA;
        pushes_[m] -= push * shareB;
    };
    for (int cz = 0; cz < near.Depth(); ++cz) {
        for (int cx = 0; cx < near.Width(); ++cx) {
            const std::size_t first = static_cast<std::size_t>(near.First(cx, cz));
            const std::size_t last = static_cast<std::size_t>(near.Last(cx, cz));
            if (first == last) continue;
            // The rest of this cell, then the cell to the right and the three of the row below.
            const std::size_t rightEnd =
                static_cast<std::size_t>(near.Last(std::min(cx + 1, near.Width() - 1), cz));
            const bool below = cz + 1 < near.Depth();
            const std::size_t belowFirst =
                below ? static_cast<std::size_t>(near.First(std::max(cx - 1, 0), cz + 1)) : 0;
            const std::size_t belowLast =
                below ? static_cast<std::size_t>(near.Last(std::min(cx + 1, near.Width() - 1), cz + 1)) : 0;
            for (std::size_t k = first; k < last; ++k) {
                const Packed a = packed_[k];
                Vector2 mine = pushes_[k];
                for (std::size_t m = k + 1; m < rightEnd; ++m) pair(a, mine, m);
                for (std::size_t m = belowFirst; m < belowLast; ++m) pair(a, mine, m);
                pushes_[k] = mine;
            }
        }
    }
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int i = packed_[k].index;
        pushed_[i] = moved_[i];
        if (pushes_[k] == Vector2(0.0f)) continue;
        const Vector2 at = moved_[i];
        // At most its own reach in one step, so that a crowd settles without flinging anyone.
        Vector2 push = pushes_[k];
        const float length2 = glm::dot(push, push);
        if (length2 > radii_[i] * radii_[i]) push *= radii_[i] / std::sqrt(length2);
        Vector2 to = at + push;
        // Pushed by the others, but never into or through a wall.
        const float lowest = packed_[k].bottom + StepHeight(heads_[i] - feet_[i]);
        const int ox = obstacleGrid_.CellX(flat_[i].x), oz = obstacleGrid_.CellZ(flat_[i].y);
        for (const std::int32_t* o = obstacleGrid_.Begin(ox, oz); o != obstacleGrid_.End(ox, oz); ++o) {
            const Obstacle& wall = obstacles[static_cast<std::size_t>(*o)];
            if (!Collide(layers_[i], wall.layer)) continue;
            if (wall.top > lowest && wall.bottom < packed_[k].top) wall.Stop(at, to, radii_[i]);
        }
        pushed_[i] = to;
    }
}

void AgentSwarm::WriteBack() {
    const std::size_t count = objects_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) Prefetch(i + kAhead, false);
        if (still_[i]) continue;
        Transform& transform = *transforms_[i];
        const Vector3 at(pushed_[i].x, heights_[i], pushed_[i].y);
        if (transform.Parent() == nullptr) {
            transform.SetLocalPosition(at);
            positions_[i] = at;
        } else {
            transform.SetPosition(at);
            // What the transform holds, so that rounding is not taken for a teleport.
            positions_[i] = transform.Position();
        }
        bodies_[i]->StoreVelocities(velocities_[i], bodies_[i]->AngularVelocity());
    }
}

void AgentSwarm::FindTriggers(const std::vector<Obstacle>& obstacles, TriggerPairs& pairs) {
    const int count = static_cast<int>(objects_.size());
    for (int i = 0; i < count; ++i) {
        const Vector2 at(positions_[i].x, positions_[i].z);
        const float bottom = positions_[i].y + feet_[i], top = positions_[i].y + heads_[i];
        const int ox = triggerGrid_.CellX(flat_[i].x), oz = triggerGrid_.CellZ(flat_[i].y);
        for (const std::int32_t* o = triggerGrid_.Begin(ox, oz); o != triggerGrid_.End(ox, oz); ++o) {
            const Obstacle& area = obstacles[static_cast<std::size_t>(*o)];
            if (!Collide(layers_[i], area.layer)) continue;
            if (area.bottom > top || area.top < bottom) continue;
            if (area.Touches(at, radii_[i])) pairs.Add(colliders_[i], area.collider);
        }
    }
}

template <class Visit>
void AgentSwarm::ForEachNear(const Vector2& low, const Vector2& high, Visit&& visit) const {
    if (gridded_ > 0) {
        const float margin = 2.0f * widest_;
        const int x0 = grid_.CellX(low.x - margin), x1 = grid_.CellX(high.x + margin);
        const int z0 = grid_.CellZ(low.y - margin), z1 = grid_.CellZ(high.y + margin);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                for (const std::int32_t* p = grid_.Begin(x, z); p != grid_.End(x, z); ++p) {
                    if (alive_[static_cast<std::size_t>(*p)]) visit(*p);
                }
            }
        }
    }
    for (int i = gridded_; i < static_cast<int>(objects_.size()); ++i) {
        if (alive_[static_cast<std::size_t>(i)]) visit(i);
    }
}

void AgentSwarm::Capsule(int i, float& bottom, float& top, float& radius) const {
    const float half = 0.5f * (heads_[i] - feet_[i]);
    radius = std::min(radii_[i], half);
    bottom = positions_[i].y + feet_[i] + radius;
    top = positions_[i].y + heads_[i] - radius;
}

int AgentSwarm::OverlapSphere(const Vector3& center, float radius, Collider** buffer, int count, int capacity,
                              std::uint32_t layerMask) const {
    if (!(radius >= 0.0f)) return count;
    const Vector2 c(center.x, center.z);
    ForEachNear(c - Vector2(radius), c + Vector2(radius), [&](int i) {
        if (count >= capacity || ((layerMask >> layers_[i]) & 1u) == 0) return;
        float bottom, top, r;
        Capsule(i, bottom, top, r);
        const float reach = r + radius;
        if (SegmentDistance2({positions_[i].x, positions_[i].z}, bottom, top, center) <= reach * reach)
            buffer[count++] = colliders_[i];
    });
    return count;
}

int AgentSwarm::OverlapBox(const Vector3& center, const Vector3& halfExtents, Collider** buffer, int count,
                           int capacity, std::uint32_t layerMask) const {
    const Vector3 half = glm::abs(halfExtents);
    const Vector2 c(center.x, center.z), h(half.x, half.z);
    ForEachNear(c - h, c + h, [&](int i) {
        if (count >= capacity || ((layerMask >> layers_[i]) & 1u) == 0) return;
        float bottom, top, r;
        Capsule(i, bottom, top, r);
        // The box against the upright segment: across, then along the height.
        const float dx = std::max(std::fabs(positions_[i].x - center.x) - half.x, 0.0f);
        const float dz = std::max(std::fabs(positions_[i].z - center.z) - half.z, 0.0f);
        const float low = center.y - half.y, high = center.y + half.y;
        const float dy = top < low ? low - top : (bottom > high ? bottom - high : 0.0f);
        if (dx * dx + dy * dy + dz * dz <= r * r) buffer[count++] = colliders_[i];
    });
    return count;
}

int AgentSwarm::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                           RaycastHit* buffer, int count, int capacity, std::uint32_t layerMask) const {
    if (buffer == nullptr || capacity <= 0 || !(maxDistance > 0.0f)) return count;
    const float length = glm::length(direction);
    if (!(length > 0.0f)) return count;
    const Vector3 dir = direction / length;
    const float reach = std::min(maxDistance, 1.0e6f);
    const Vector3 end = origin + dir * reach;
    const Vector2 low(std::min(origin.x, end.x), std::min(origin.z, end.z));
    const Vector2 high(std::max(origin.x, end.x), std::max(origin.z, end.z));
    ForEachNear(low, high, [&](int i) {
        if (((layerMask >> layers_[i]) & 1u) == 0) return;
        float bottom, top, r;
        Capsule(i, bottom, top, r);
        Vector3 normal(0.0f);
        const float t = RayCapsule(origin, dir, {positions_[i].x, positions_[i].z}, bottom, top, r, normal);
        if (t < 0.0f || t > reach) return;
        int at = count;
        while (at > 0 && buffer[at - 1].distance > t) --at;
        if (at >= capacity) return;
        const int last = std::min(count, capacity - 1);
        for (int k = last; k > at; --k) buffer[k] = buffer[k - 1];
        RaycastHit hit;
        hit.collider = colliders_[i];
        hit.point = origin + dir * t;
        hit.normal = normal;
        hit.distance = t;
        buffer[at] = hit;
        count = std::min(count + 1, capacity);
    });
    return count;
}

}  // namespace engine
