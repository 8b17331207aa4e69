#pragma once

#include "engine/core/RuntimeSystem.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <memory>

namespace engine {

class Collider;
class GameObject;
class Runtime;

// The physics world of a runtime, over Bullet (whose headers stay in its source file). Each
// physics step: moved transforms are pushed to their bodies (a teleport), the world steps once by
// exactly the step, dynamic bodies are written back to their transforms, then trigger enter, stay
// and leave go to every component on both objects of each pair. Gravity is (0, -9.81, 0).
class PhysicsWorld : public RuntimeSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Install(Runtime& runtime);
    // The world of the running game (the last one installed), or null.
    static PhysicsWorld* Current() { return current_; }

    void PhysicsStep(float stepSeconds) override;
    void Shutdown() override;

    int OverlapSphere(const Vector3& center, float radius, Collider** buffer, int capacity,
                      std::uint32_t layerMask, bool includeTriggers);
    int OverlapBox(const Vector3& center, const Vector3& halfExtents, Collider** buffer, int capacity,
                   std::uint32_t layerMask, bool includeTriggers);
    // Nearest first.
    int RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* buffer,
                   int capacity, std::uint32_t layerMask, bool includeTriggers);

    // --- used by the components ---
    // Remakes what the world keeps for the object from its live colliders and body.
    void Rebuild(GameObject& object);
    // The collider is going: its trigger pairs end without a leave.
    void Forget(Collider& collider);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    PhysicsWorld* previous_ = nullptr;
    bool shutDown_ = false;
    static inline PhysicsWorld* current_ = nullptr;
};

}  // namespace engine
