#pragma once

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/RoutineHost.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class Collider;
class GameObject;
class Runtime;
class Transform;

// Base of everything that lives on a scene object. Override the moments you need, as public
// members; the runtime calls only the ones a type overrides, so an empty base costs nothing.
//
//   Awake        once, when the object is first active in the hierarchy
//   OnEnable     each time the component becomes enabled and active; follows Awake at once
//   Start        once, before the first Update, if enabled then
//   FixedUpdate  every physics step, before the world steps
//   Update       every frame, while enabled and active
//   LateUpdate   every frame after all updates and routines
//   OnDisable    each time it stops being enabled and active
//   OnDestroy    once, when really destroyed (end of frame, or when its scene unloads)
//   OnTrigger*   after a physics step, for each pair of colliders touching a trigger
//
// A disabled component still runs (and may start) routines; deactivating or destroying its
// object stops them.
class Component : public Object, public RoutineHost {
public:
    Component() = default;
    // Copies the settings; the copy belongs to no object and is not awake.
    Component(const Component& other);
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    template <class T>
    T* GetComponent() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return live_; }

    // Runs `routine` at once up to its first wait. Refused (with a log line) while the object is
    // inactive, since deactivation is what stops a component's routines.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine this component runs; anything else is ignored.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls, built on routines (so they stop with the object like any routine).
    RoutineHandle Invoke(std::function<void()> call, float delaySeconds);
    // Calls after `delaySeconds`, then every `intervalSeconds` until cancelled.
    RoutineHandle InvokeRepeating(std::function<void()> call, float delaySeconds, float intervalSeconds);
    void CancelInvoke(RoutineHandle handle) { StopRoutine(handle); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Which per-frame moments a type overrides; the runtime keeps a list per moment.
    enum Moment : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    template <class T>
    static constexpr std::uint8_t MomentsOf();
    using CloneFunction = Component* (*)(const Component&);

private:
    friend class GameObject;
    friend class Runtime;

    // In this order, the fields fill the room after the routine host's: every component is
    // made as many times as its object, and a swarm has many.
    std::int32_t listIndex_[3] = {-1, -1, -1};  // place in the runtime's per-moment lists
    GameObject* gameObject_ = nullptr;
    CloneFunction clone_ = nullptr;
    std::uint8_t moments_ = 0;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered and OnDisable not yet
    bool startQueued_ = false;
    bool destroyQueued_ = false;
};

template <class T>
constexpr std::uint8_t Component::MomentsOf() {
    std::uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kLateUpdate;
    return m;
}

}  // namespace engine
