#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "engine/events/ListenerToken.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "game/swarm/FollowerState.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class CharacterMotor;
class Follower;
class Inventory;
class ScriptableFloat;

// The swarm behind the leader, on the leader's scene object: the followers in slot order, the
// ring formation whose slots they stand on, and the persistent follower count. The formation is a
// fixed pattern in world axes around a centre that stays put while the leader moves inside a
// circle around it and is towed behind the leader when it leaves that circle.
//
// The swarm also carries one large object at a time: the followers gather round it, it springs up
// and rides on the first follower while the swarm trails the leader again.
class EntourageManager : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // The rings and their slots. Slot i belongs to the follower at list index i; slots are never
    // removed, so the rings and the trailing distance never shrink.
    struct Formation {
        static const engine::TypeInfo& typeInfo;

        // The formation centre, world space.
        engine::Vector3 Center{0.0f};
        // Slot offsets from Center, in creation order.
        std::vector<engine::Vector3> Positions;
        // Rings created so far.
        int Circles = 0;
        // Slots handed out in the outermost ring.
        int CurrentCircleOccupation = 0;
        // Slots of the outermost ring.
        int CurrentCircleCapacity = 0;
        // Radius of the outermost ring.
        float CurrentCircleRadius = 0.0f;
    };

    using FollowerReachedCallback = engine::Callback<Follower*>;

    // --- settings ---

    // Gap between the leader and the outermost ring.
    float edgeDistanceToLeader = 0.0f;
    // Ring spacing, and slot spacing along a ring.
    float followerRadius = 0.0f;
    // The persistent follower count; the swarm is rebuilt from it when the level starts.
    engine::Ref<ScriptableFloat> entourageCount;
    // The follower ant made for each unit of the count at level start: a Follower, a Healthy and
    // a body, with the carrying socket at child 0, then child 2.
    engine::Ref<engine::GameObject> followerTemplate;
    // Where a carried object rides, above its bearer.
    engine::Vector3 carryingOffset{0.0f, 0.75f, 0.0f};
    // The most followers the swarm is rebuilt with: a stored count above it (a damaged or edited
    // store) is cut to it, and logged, so the level still loads in a moment and plays.
    int maximumSwarm = 10000;

    // --- hooks ---

    // Raised with the carried object once the swarm holds it (not by CarryTargetImmediate).
    engine::Event<engine::GameObject*> OnObjectCarried;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- the swarm and its formation ---

    // Gives `follower` the next slot and makes it follow; unless `visualsOnly` (the count already
    // includes it) the persistent count goes up by one.
    void AddNewFollower(Follower* follower, bool visualsOnly);
    // Takes `follower` out of the swarm and the count; the followers after it move up one slot at
    // the next position update. A follower not in the swarm is ignored.
    void RemoveFollower(Follower* follower);
    // One more in the persistent count, without an ant.
    void AddNewFollowerCountOnly();
    // Every follower's target becomes its slot; with `immediate` it is also put there.
    void UpdateEntouragePositions(bool immediate);
    void ChangeFormationCenter(engine::Vector3 center);
    void ChangeFormationCenter(engine::Transform* center);
    void ChangeFollowersState(FollowerState state);
    // The formation trails the leader again and every follower takes its slot.
    void StartFollowingPlayer();
    void StopFollowingPlayer();
    // Sends every follower to `position` and stops trailing. `onFollowerReachedPosition` is told
    // of each arrival, `OnAllFollowersReachedPosition` once all have arrived (a follower that dies
    // on the way no longer counts). An empty swarm has arrived at once: the call comes in the next
    // frame, as it would for ants, never inside this call.
    void SetEntouragePositions(engine::Vector3 position,
                               FollowerReachedCallback onFollowerReachedPosition = {},
                               engine::Callback<> OnAllFollowersReachedPosition = {});
    // Sends follower i to positions[i]. A list shorter than the swarm leaves the rest where they are
    // and the all-arrived call never comes; points beyond the swarm are ignored.
    void SetEntouragePositions(const std::vector<engine::Vector3>& positions,
                               FollowerReachedCallback onFollowerReachedPosition = {},
                               engine::Callback<> OnAllFollowersReachedPosition = {});
    void SetDistanceToLeader(float distance) { edgeDistanceToLeader = distance; }
    int GetEntourageCount() const { return static_cast<int>(entourage.size() - holes); }
    // The followers in slot order, none missing.
    const std::vector<engine::Ref<Follower>>& GetEntourage() const { return Members(); }
    const Formation& GetFormation() const { return formation; }
    bool IsFollowingPlayer() const { return followPlayer; }
    CharacterMotor* GetMotor() const;
    Inventory* GetInventory() const;

    // --- carrying ---

    // Starts carrying `target`: the followers gather round it for 1.25 s, it springs up over 1 s
    // and then rides on the first follower. Refused (false) while an object is carried or with no
    // follower. If every follower is lost before the object is held, it is given up: back where it
    // was lifted from, its Carryable's carry undone (credit taken back, its area on again), and
    // nothing says it was carried.
    bool CarryTarget(engine::GameObject* target);
    bool CarryTarget(engine::GameObject* target, engine::Callback<> onCarryingStarted,
                     engine::Callback<> onCarried);
    // Puts `target` on the first follower at once; no formation change and no OnObjectCarried.
    bool CarryTargetImmediate(engine::GameObject* target);
    // Detaches the carried object and sets it down by carryingOffset; none when nothing is carried.
    engine::GameObject* DropCarriedObject();
    // The swarm's flag and every follower's.
    void SetEntourageIsCarrying(bool status);
    // Forgets the carried object without moving or detaching it.
    void NullCarriedObject();
    bool IsCarrying() const { return isCarrying; }
    // The carried object while it exists and the swarm has a follower, else none.
    engine::GameObject* GetCarriedObject() const;
    // The carried object rides on a follower: gathered and lifted, not still on its way up.
    bool HoldsCarriedObject() const { return attached && GetCarriedObject() != nullptr; }
    // The bearer walked into the colony: the carried object shrinks away over 0.8 s.
    void OnTargetEnteredColony();
    // The leader walked into the colony: every follower walks to the entrance.
    void OnEnteredColony();
    // The colony step once the entrance is known: the flags go and the swarm walks to `entrance`.
    void ReturnToColony(engine::Vector3 entrance);

    // The level was completed: the count starts from 0 next time, without showing it.
    void OnLevelCompleted(int levelNumber);

    // A follower of the swarm is being destroyed: it leaves the list but not the count, which
    // still stands for it (a scene unload destroys the ants, and the next load rebuilds them).
    void ForgetFollower(Follower* follower);

private:
    void RebuildSwarm();
    engine::Vector3 LeaderPosition() const;
    engine::Vector3 GetNewFollowerPosition();
    void CreateNewCircle();
    void UpdateFormationCenterPosition();
    void RaiseCount();
    void LowerCount();
    void Leave(Follower* follower, bool fromCount);
    // The list without the places of followers that left, which it keeps until it is next read.
    std::vector<engine::Ref<Follower>>& Members() const;
    // The follower in slot 0, found without closing up the list.
    Follower* FirstFollower() const;

    std::uint32_t BeginSending(FollowerReachedCallback onEach, engine::Callback<> onAll);
    engine::Callback<> ArrivalOf(Follower* follower, std::uint32_t sending);
    void FollowerArrived(Follower* follower, std::uint32_t sending);
    void CountOff(std::uint32_t sending);
    void AllArrivedNextFrame(std::uint32_t sending);
    engine::Routine AllArrivedRoutine(std::uint32_t sending);

    bool CanCarry(engine::GameObject* target) const;
    engine::GameObject* LiveCarriedObject() const;
    // Gathering or lifting: accepted, not yet held.
    bool CarryUnderWay() const;
    engine::Routine Carrying(engine::Callback<> onCarried);
    void StopCarrying();
    void Attach(engine::GameObject* target, bool placeOnBearer);
    void HandOver();
    void WatchBearer(Follower* follower);
    void UnwatchBearer();
    // The carry cannot be finished: the object goes back where it was lifted from.
    void AbandonCarry(const char* why);
    void LoseCarriedObject();
    void Forget();

    // --- state ---
    engine::Ref<CharacterMotor> myMotor;
    engine::Ref<Inventory> inventory;
    bool followPlayer = true;
    Formation formation;
    // The swarm in slot order. A follower that leaves only empties its place, so that a whole
    // swarm leaving costs as much as its size; the places are closed up (order kept) when the
    // list is next read in order. `holes` counts the empty places; those before `firstPlace` are
    // all empty.
    mutable std::vector<engine::Ref<Follower>> entourage;
    mutable std::size_t holes = 0;
    mutable std::size_t firstPlace = 0;

    // Sending followers to points: each sending has a number, so arrivals of an older one are
    // not counted.
    std::uint32_t sendingSerial = 0;
    int remaining = 0;
    FollowerReachedCallback onFollowerReachedPosition;
    engine::Callback<> onAllFollowersReachedPosition;
    engine::RoutineHandle allArrivedEnum;

    // Carrying.
    bool isCarrying = false;
    engine::Ref<engine::GameObject> carriedObject;
    engine::RoutineHandle carryingEnum;
    engine::RoutineHandle liftingEnum;
    engine::RoutineHandle shrinkingEnum;
    // The object has risen from liftStart (it goes back there if the carry fails).
    bool lifted = false;
    engine::Vector3 liftStart{0.0f};
    // The object rides on `bearer`.
    bool attached = false;
    engine::Ref<Follower> bearer;
    engine::ListenerToken bearerColonyToken;
};
