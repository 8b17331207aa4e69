#pragma once

#include "engine/math/MathTypes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/agents/AgentGrid.h"
#include "engine/physics/agents/Obstacle.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
class TriggerPairs;

// The walking agents (the ants), moved without Bullet: positions and velocities side by side in
// arrays, in the order the agents came. Each step an agent moves by its velocity (falling under
// gravity until the ground's top carries it), stops at the walls it would cross, is pushed apart
// from the agents it overlaps (a uniform grid finds them), and tells which triggers it is in.
// Every pass runs in index order on the values of the step before, so a run repeats bit for bit.
// An agent is seen from the side as an upright capsule of its collider's widest reach.
class AgentSwarm {
public:
    // Takes the object's body and its one solid collider onto the agent path, or refreshes them.
    void Set(GameObject& object, Rigidbody& body, Collider& collider);
    // The object leaves at once: queries no longer find it.
    void Remove(const GameObject& object);
    bool Holds(const GameObject& object) const { return slots_.contains(ObjectKey(object)); }
    int Count() const { return static_cast<int>(slots_.size()); }

    // Objects whose layer or scale changed since they were taken go to `rebuild`; moved transforms
    // teleport their agents, and the bodies' velocities are read.
    void Push(std::vector<GameObject*>& rebuild);
    void Step(float seconds, const std::vector<Obstacle>& obstacles, TriggerPairs& pairs);

    // Append to what the caller's buffer already holds (`count` of `capacity`); return the new count.
    int OverlapSphere(const Vector3& center, float radius, Collider** buffer, int count, int capacity,
                      std::uint32_t layerMask) const;
    int OverlapBox(const Vector3& center, const Vector3& halfExtents, Collider** buffer, int count,
                   int capacity, std::uint32_t layerMask) const;
    // Merges the agents the ray meets into the buffer, which is kept nearest first.
    int RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* buffer,
                   int count, int capacity, std::uint32_t layerMask) const;

private:
    static std::uint64_t ObjectKey(const GameObject& object);
    void Compact();
    void ReadMatrix();
    bool Collide(int a, int b) const { return ((masks_[a] >> b) & 1u) != 0; }
    void Move(float seconds, const std::vector<Obstacle>& obstacles);
    void Separate(const std::vector<Obstacle>& obstacles);
    void FindTriggers(const std::vector<Obstacle>& obstacles, TriggerPairs& pairs);
    void WriteBack();
    void Prefetch(std::size_t i, bool withObject) const;
    // Calls visit(i) for every live agent whose cell lies in the box, then for those taken since.
    template <class Visit>
    void ForEachNear(const Vector2& low, const Vector2& high, Visit&& visit) const;
    // The agent's upright capsule: its axis from `bottom` to `top` (world heights), its radius.
    void Capsule(int i, float& bottom, float& top, float& radius) const;

    // What each agent is, by index.
    std::vector<GameObject*> objects_;
    std::vector<Transform*> transforms_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<std::int32_t> layers_;
    std::vector<Vector3> scales_;
    std::vector<float> radii_, feet_, heads_;  // reach across; lowest and highest point above the origin
    std::vector<std::uint8_t> alive_, still_, falls_;  // still: kinematic, moved only by code
    // Where they are and go.
    std::vector<Vector3> positions_, velocities_;
    std::vector<Vector2> flat_, moved_, pushed_;  // on the ground: before the step, after walls, after others
    std::vector<float> heights_;

    std::unordered_map<std::uint64_t, std::int32_t> slots_;
    int dead_ = 0;
    float widest_ = 0.0f;
    std::uint32_t masks_[32] = {};
    std::uint32_t matrixVersion_ = ~0u;
    AgentGrid grid_;          // agents where the last step left them (for queries)
    int gridded_ = 0;         // agents the grid holds; later ones are looked at one by one
    AgentGrid obstacleGrid_;  // solid obstacles by the cells of the agents' starting points
    AgentGrid triggerGrid_;   // triggers, the same way
    AgentGrid pushGrid_;      // agents after their own moves
    std::vector<Vector2> lows_, highs_;
    std::vector<std::int32_t> ids_;
    // An agent as the separation pass reads its neighbours.
    struct Packed {
        Vector2 at;
        float bottom, top, radius;
        std::uint32_t layer;
        float moves;  // 1, or 0 for a still agent, which others are pushed off but which never gives
        std::int32_t index;
    };
    std::vector<Packed> packed_;
    std::vector<Vector2> pushes_;  // by the same order
};

}  // namespace engine
