/*
 * Keeps a leader's swarm in rings of slots, tows it, sends it to places and has it carry an
 * object. Awake makes the ants from the stored count, and member i of the list takes slot i of the
 * formation. A follower that leaves only blanks its place, and Members closes the gaps before the
 * list is walked. Sendings are told apart by a serial number, so late arrivals from an earlier one
 * are ignored. A carry runs as a routine through gathering, lifting and attaching, and each way of
 * ending it must stop the routines before its record is cleared.
 */
#include "game/swarm/EntourageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Angles.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/Reflect.h"
#include "game/LevelContext.h"
#include "game/characters/CharacterMotor.h"
#include "game/combat/Healthy.h"
#include "game/items/Carryable.h"
#include "game/items/Inventory.h"
#include "game/swarm/ColonyEnterance.h"
#include "game/swarm/Follower.h"
#include "kit/utilities/easing/MotionEquations.h"
#include "kit/utilities/routines/CompactCouroutines.h"
#include "kit/utilities/routines/Yielders.h"
#include "values/ScriptableFloat.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

using engine::GameObject;
using engine::Vector3;
using engine::Vectors;

// Positions holds offsets from Center, so moving Center moves the whole swarm without touching the
// slots. The CurrentCircle fields describe the newest ring, which is the one being filled.
const engine::TypeInfo& EntourageManager::Formation::typeInfo =
    engine::Reflect<EntourageManager::Formation>("EntourageManager.Formation")
        .Field("Center", &Formation::Center)
        .Field("Positions", &Formation::Positions)
        .Field("Circles", &Formation::Circles)
        .Field("CurrentCircleOccupation", &Formation::CurrentCircleOccupation)
        .Field("CurrentCircleCapacity", &Formation::CurrentCircleCapacity)
        .Field("CurrentCircleRadius", &Formation::CurrentCircleRadius);

// ChangeFormationCenter and CarryTarget are overloaded, so the casts name the version that is
// registered.
const engine::TypeInfo& EntourageManager::typeInfo =
    engine::Reflect<EntourageManager>("EntourageManager")
        .Base<engine::Component>()
        .Field("edgeDistanceToLeader", &EntourageManager::edgeDistanceToLeader)
        .Field("followerRadius", &EntourageManager::followerRadius)
        .Field("entourageCount", &EntourageManager::entourageCount)
        .Field("followerTemplate", &EntourageManager::followerTemplate)
        .Field("carryingOffset", &EntourageManager::carryingOffset)
        .Field("maximumSwarm", &EntourageManager::maximumSwarm)
        .Field("followPlayer", &EntourageManager::followPlayer)
        .Hook("OnObjectCarried", &EntourageManager::OnObjectCarried)
        .Operation("AddNewFollowerCountOnly", &EntourageManager::AddNewFollowerCountOnly)
        .Operation("UpdateEntouragePositions", &EntourageManager::UpdateEntouragePositions)
        .Operation("ChangeFormationCenter",
                   static_cast<void (EntourageManager::*)(Vector3)>(&EntourageManager::ChangeFormationCenter))
        .Operation("StartFollowingPlayer", &EntourageManager::StartFollowingPlayer)
        .Operation("StopFollowingPlayer", &EntourageManager::StopFollowingPlayer)
        .Operation("SetDistanceToLeader", &EntourageManager::SetDistanceToLeader)
        .Operation("CarryTarget",
                   static_cast<bool (EntourageManager::*)(GameObject*)>(&EntourageManager::CarryTarget))
        .Operation("CarryTargetImmediate", &EntourageManager::CarryTargetImmediate)
        .Operation("DropCarriedObject", &EntourageManager::DropCarriedObject)
        .Operation("SetEntourageIsCarrying", &EntourageManager::SetEntourageIsCarrying)
        .Operation("NullCarriedObject", &EntourageManager::NullCarriedObject)
        .Operation("OnTargetEnteredColony", &EntourageManager::OnTargetEnteredColony)
        .Operation("OnEnteredColony", &EntourageManager::OnEnteredColony)
        .Operation("OnLevelCompleted", &EntourageManager::OnLevelCompleted);

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kGatheringSeconds = 1.25f;
constexpr float kLiftSeconds = 1.0f;
constexpr float kLiftElasticity = 0.3f;
constexpr float kShrinkSeconds = 0.8f;

// Accepts null and gives "none", so the error messages can name an object without testing it
// first.
std::string NameOf(const engine::Object* object) { return object ? "'" + object->Name() + "'" : "none"; }

// Where a bearer holds its load: the third child of its first child.
engine::Transform* CarryingSocket(Follower& follower) {
    // Either child may be missing. The ant's own transform then stands in, so callers get a
    // transform to parent the load to in both cases.
    engine::Transform* ant = follower.GetTransform();
    engine::Transform* body = ant->GetChild(0);
    if (engine::Transform* socket = body ? body->GetChild(2) : nullptr) return socket;
    engine::Log::Error(
        "EntourageManager: follower " + NameOf(follower.GetGameObject()) +
        " has no carrying socket (child 0, then its child 2); the load rides on the ant itself.");
    return ant;
}

}  // namespace

// ------------------------------------------------------------------------------------- lifecycle

void EntourageManager::Awake() {
    myMotor = GetComponent<CharacterMotor>();
    if (CharacterMotor* motor = myMotor.Get())
        motor->OnEnterColony.AddListener(this, &EntourageManager::OnEnteredColony);
    // This runs before inventory is set. It may, because the rebuilt ants are added with
    // visualsOnly and so do not reach RaiseCount, which uses the inventory.
    RebuildSwarm();
    UpdateEntouragePositions(true);
    // A swarm on an object with a motor uses that object's own inventory; otherwise the first one
    // found in the runtime serves.
    if (myMotor) {
        inventory = GetComponent<Inventory>();
    } else {
        inventory = GetGameObject()->GetRuntime()->FindFirst<Inventory>();
    }
}

void EntourageManager::Start() {
    LevelContext::OnLevelCompleted.AddListener(this, &EntourageManager::OnLevelCompleted);
}

// The event belongs to the LevelContext class and not to an object of the level, so it can outlast
// this component and must not keep a listener to it.
void EntourageManager::OnDestroy() {
    LevelContext::OnLevelCompleted.RemoveListener(this, &EntourageManager::OnLevelCompleted);
}

void EntourageManager::Update() {
    // A handle that is set but leads to no live object means the load was destroyed while carried.
    // This comes before the followPlayer test because the swarm does not follow during a lift.
    if (!carriedObject.Handle().IsNone() && LiveCarriedObject() == nullptr) LoseCarriedObject();
    if (!followPlayer) return;
    // The swarm stands still while the leader moves inside the circle, and is towed once it leaves.
    const float reach = edgeDistanceToLeader + formation.CurrentCircleRadius;
    // With edgeDistanceToLeader 2 and a ring radius of 1 the reach is 3: a leader 3 away moves
    // nothing, while one 5 away draws the centre 2 closer.
    if (Vectors::Distance(LeaderPosition(), formation.Center) <= reach) return;
    UpdateFormationCenterPosition();
    UpdateEntouragePositions(false);
}

// Makes ants to match the stored count without raising it. Each early return leaves the swarm with
// what it has so far.
void EntourageManager::RebuildSwarm() {
    ScriptableFloat* count = entourageCount.Get();
    if (count == nullptr) {
        engine::Log::Error("EntourageManager on " + NameOf(GetGameObject()) +
                           ": no entourageCount is set, so the swarm starts empty and is not kept.");
        return;
    }
    float stored = count->GetValue();
    // NaN makes every comparison below false, so it would slip past both limits and reach the
    // conversion to an integer in reserve.
    if (!std::isfinite(stored)) {
        engine::Log::Error("EntourageManager: the follower count " + count->GetID() +
                           " is not a number; the swarm starts empty.");
        return;
    }
    // A negative maximumSwarm is treated as 0, which leaves no followers to make.
    const float largest = static_cast<float>(std::max(0, maximumSwarm));
    if (stored > largest) {
        engine::Log::Error("EntourageManager: the stored follower count " + count->GetID() + " of " +
                           std::to_string(stored) + " is more than the " + std::to_string(maximumSwarm) +
                           " the swarm holds; it starts with " + std::to_string(maximumSwarm) + ".");
        stored = largest;
        // The capped number is written back so that the stored count agrees with the ants about to
        // be made.
        count->Set(largest, /*hidden*/ true);
    }
    if (stored <= 0.0f) return;
    GameObject* prototype = followerTemplate.Get();
    if (prototype == nullptr) {
        engine::Log::Error("EntourageManager on " + NameOf(GetGameObject()) +
                           ": no followerTemplate, so the " + std::to_string(stored) +
                           " stored followers cannot be made.");
        return;
    }
    engine::Runtime* runtime = GetGameObject()->GetRuntime();
    entourage.reserve(static_cast<std::size_t>(std::ceil(stored)));
    // A count of 3.5 makes 4 ants. Each is made in its own slot, never where the others are, so
    // that the physics world never sees the whole swarm in one spot.
    for (int i = 0; stored > static_cast<float>(i); ++i) {
        // AddNewFollower asks for a position again below. The number of members has not changed by
        // then, so it finds this same slot and no second one is added.
        const Vector3 slot = GetNewFollowerPosition();
        GameObject* ant = runtime->Instantiate(*prototype, slot, prototype->GetTransform()->Rotation());
        Follower* follower = ant ? ant->GetComponent<Follower>() : nullptr;
        if (follower == nullptr) {
            engine::Log::Error("EntourageManager: followerTemplate " + NameOf(prototype) +
                               " has no Follower.");
            // The copy is of no use without a Follower and is removed. The loop ends too, as
            // further copies of the same template would fail alike. The slot stays for the next
            // follower.
            if (ant != nullptr) runtime->Destroy(ant);
            return;
        }
        AddNewFollower(follower, true);
    }
}

// ------------------------------------------------------------------------------------- formation

Vector3 EntourageManager::LeaderPosition() const { return GetTransform()->Position(); }

// The number of members is the index of the next slot. Slots are kept when followers leave, so
// with 7 slots and 5 members the next one gets slot 5, and no new slot is made.
Vector3 EntourageManager::GetNewFollowerPosition() {
    const std::size_t n = static_cast<std::size_t>(GetEntourageCount());
    // A slot left by a follower that is gone is taken again first.
    if (n < formation.Positions.size()) return formation.Center + formation.Positions[n];
    // The first follower finds no ring at all, and later ones need a new ring when the newest is
    // full.
    if (formation.Circles == 0 || formation.CurrentCircleOccupation >= formation.CurrentCircleCapacity) {
        CreateNewCircle();
    }
    // Spreads the slots evenly by the ring's capacity, not by how many are taken: with 6 places
    // they lie at 0, 60, 120 degrees and so on, and earlier slots need not move as the ring fills.
    const float angle = (360.0f / static_cast<float>(formation.CurrentCircleCapacity)) *
                        static_cast<float>(formation.CurrentCircleOccupation) * engine::kDegreesToRadians;
    const float radius = formation.CurrentCircleRadius;
    const Vector3 offset(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
    formation.Positions.push_back(offset);
    ++formation.CurrentCircleOccupation;
    // Center is read only now because CreateNewCircle may have moved it.
    return formation.Center + offset;
}

// Radius and capacity grow with the ring number. With followerRadius 0.5, ring 1 has radius 0 and
// is raised to one slot; ring 2 has radius 0.5 and 0.5 * 6.283 / 0.5 = 6.28, so 6 slots; ring 3
// has radius 1 and 12 slots.
void EntourageManager::CreateNewCircle() {
    ++formation.Circles;
    formation.CurrentCircleRadius =
        (2.0f * followerRadius) * 0.5f * static_cast<float>(formation.Circles - 1);
    // A radius of 0 (the first ring, or no followerRadius) gives 0/0 here: one slot at the centre.
    const float fits = formation.CurrentCircleRadius * kTwoPi / followerRadius;
    // A very small followerRadius can give a quotient too large for an int, and converting that is
    // undefined, so it is limited first. A quotient that is not finite becomes 0.
    const float capped =
        std::isfinite(fits) ? std::min(fits, static_cast<float>(std::numeric_limits<int>::max() / 2)) : 0.0f;
    formation.CurrentCircleCapacity = std::max(1, static_cast<int>(std::floor(capped)));
    formation.CurrentCircleOccupation = 0;
    // The first ring has no earlier centre to start from, so it is placed behind the leader. Later
    // rings widen the circle and the centre backs off by the added radius, which keeps the edge at
    // the same distance.
    if (formation.Circles == 1) {
        const float behind = edgeDistanceToLeader + formation.CurrentCircleRadius;
        formation.Center = LeaderPosition() - behind * GetTransform()->Forward();
    } else {
        UpdateFormationCenterPosition();
    }
    // The centre has moved, so the members already placed get new targets. The follower this ring
    // is made for is not among them yet.
    UpdateEntouragePositions(false);
}

// Places the centre at exactly the edge distance plus the radius from the leader, on the line
// between the two. The swarm is therefore dragged like a trailer and does not swing round when the
// leader merely turns.
void EntourageManager::UpdateFormationCenterPosition() {
    const float distance = edgeDistanceToLeader + formation.CurrentCircleRadius;
    const Vector3 leader = LeaderPosition();
    Vector3 towardsLeader = Vectors::Normalize(leader - formation.Center);
    // A centre right on the leader has no line to slide along: put it straight behind.
    if (towardsLeader == Vector3(0.0f)) towardsLeader = Vectors::Normalize(GetTransform()->Forward());
    formation.Center = leader - towardsLeader * distance;
}

void EntourageManager::UpdateEntouragePositions(bool immediate) {
    // Closes the gaps first, so that index i means the same follower and slot in the loop below.
    Members();
    // The two lists can differ in length, since slots outlive the followers that used them.
    const std::size_t count = std::min(entourage.size(), formation.Positions.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (Follower* follower = entourage[i].Get()) {
            follower->SetTargetPosition(formation.Center + formation.Positions[i], immediate);
        }
    }
}

// While followPlayer is set, Update pulls the centre back once the leader is out of reach.
// CarryTarget therefore stops the following before it moves the centre onto an object.
void EntourageManager::ChangeFormationCenter(Vector3 center) {
    formation.Center = center;
    UpdateEntouragePositions(false);
}

void EntourageManager::ChangeFormationCenter(engine::Transform* center) {
    if (center == nullptr) {
        engine::Log::Error("EntourageManager.ChangeFormationCenter: no transform given.");
        return;
    }
    ChangeFormationCenter(center->Position());
}

void EntourageManager::ChangeFollowersState(FollowerState state) {
    Members();
    // Indexing stays valid if a state change adds a follower and the list has to grow, where an
    // iterator would not.
    for (std::size_t i = 0; i < entourage.size(); ++i) {
        if (Follower* follower = entourage[i].Get()) follower->ChangeState(state);
    }
}

// The centre stays where it was at first; the next Update tows it if the leader is beyond reach.
void EntourageManager::StartFollowingPlayer() {
    followPlayer = true;
    ChangeFollowersState(FollowerState::FollowingFormation);
    UpdateEntouragePositions(false);
}

// Ends only the towing. The followers keep the state and targets they have.
void EntourageManager::StopFollowingPlayer() { followPlayer = false; }

CharacterMotor* EntourageManager::GetMotor() const { return myMotor.Get(); }

Inventory* EntourageManager::GetInventory() const { return inventory.Get(); }

// ------------------------------------------------------------------------------------- members

void EntourageManager::AddNewFollower(Follower* follower, bool visualsOnly) {
    if (follower == nullptr) {
        engine::Log::Error("EntourageManager.AddNewFollower: no follower given.");
        return;
    }
    // A follower that is already in this swarm must not be listed a second time or raise the count
    // again.
    if (follower->GetManager() == this) return;
    // Must come before the follower is added to the list, because the slot is chosen by the number
    // of members so far.
    follower->SetTargetPosition(GetNewFollowerPosition(), false);
    follower->ChangeState(FollowerState::FollowingFormation);
    if (Healthy* healthy = follower->GetComponent<Healthy>()) {
        // The listener holds a Ref to the ant, not a pointer. If the ant has left this swarm
        // before it dies, Leave sees that the manager differs and does nothing.
        healthy->OnDeath.AddListener(this, [this, ant = engine::Ref<Follower>(follower)] {
            if (Follower* dead = ant.Get()) RemoveFollower(dead);
        });
    }
    follower->SetManager(this);
    // The place is the index in the list, gaps included, and lets Leave find the follower without
    // a search.
    follower->SetSwarmPlace(entourage.size());
    entourage.emplace_back(follower);
    // Ants made from the stored count are already in it, so they pass visualsOnly and skip this.
    if (!visualsOnly) RaiseCount();
}

// For a follower lost for good: the stored count drops with it, unlike in ForgetFollower.
void EntourageManager::RemoveFollower(Follower* follower) { Leave(follower, true); }

void EntourageManager::ForgetFollower(Follower* follower) {
    // The whole swarm goes with its leader; nothing to keep in order then.
    if (GetGameObject()->IsDestroyQueued()) return;
    Leave(follower, false);
}

// The tests on manager and place make a second call for the same follower harmless, so the count
// is not lowered twice.
void EntourageManager::Leave(Follower* follower, bool fromCount) {
    if (follower == nullptr || follower->GetManager() != this) return;
    const std::size_t place = follower->SwarmPlace();
    if (place >= entourage.size() || entourage[place].Get() != follower) return;
    const bool wasBearer = bearer == follower;
    // The place is blanked and not erased, so the other followers' stored places stay right until
    // Members renumbers them.
    entourage[place].Reset();
    ++holes;
    follower->SetManager(nullptr);
    if (fromCount) LowerCount();
    const bool wasOnItsWay = follower->AbandonDestination();

    // Losing the last ant before the load is attached ends the carry. Losing the bearer afterwards
    // passes the load on, and its place is already blank, so FirstFollower cannot pick it again.
    if (GetEntourageCount() == 0 && CarryUnderWay()) {
        AbandonCarry("every ant was lost");
    } else if (wasBearer && attached) {
        HandOver();
    }
    // Last, since the all-arrived call may start anything.
    if (wasOnItsWay && remaining > 0) CountOff(sendingSerial);
}

// Closes the gaps in one pass and keeps the order: A, gap, C, gap, E becomes A, C, E with places
// 0, 1, 2. The write position never passes the read position, so no unread entry is overwritten.
// With no gaps the list is returned as it is.
std::vector<engine::Ref<Follower>>& EntourageManager::Members() const {
    if (holes == 0) return entourage;
    std::size_t kept = 0;
    for (engine::Ref<Follower>& place : entourage) {
        Follower* follower = place.Get();
        if (follower == nullptr) continue;
        follower->SetSwarmPlace(kept);
        entourage[kept++] = follower;
    }
    entourage.resize(kept);
    holes = 0;
    firstPlace = 0;
    return entourage;
}

// firstPlace remembers how far the leading gaps reach, so repeated losses do not scan them anew.
// That holds because new followers join at the end, and Members sets it back to 0 when it moves
// entries forward.
Follower* EntourageManager::FirstFollower() const {
    while (firstPlace < entourage.size() && entourage[firstPlace].Handle().IsNone()) ++firstPlace;
    return firstPlace < entourage.size() ? entourage[firstPlace].Get() : nullptr;
}

// Changes the stored count without making an ant; RebuildSwarm is what turns the count into ants.
void EntourageManager::AddNewFollowerCountOnly() {
    if (ScriptableFloat* count = entourageCount.Get()) count->Add(1.0f, false);
}

// Goes through the inventory when there is one and otherwise changes the value directly.
void EntourageManager::RaiseCount() {
    ScriptableFloat* count = entourageCount.Get();
    if (count == nullptr) return;
    if (Inventory* items = inventory.Get()) {
        items->Add(count, 1.0f);
        return;
    }
    count->Add(1.0f, false);
}

void EntourageManager::LowerCount() {
    ScriptableFloat* count = entourageCount.Get();
    if (count == nullptr) return;
    Inventory* items = inventory.Get();
    // The inventory only takes from values it lists; a count it does not list (restored from storage
    // and not in the items pool) must still drop, or the dead ant comes back with the next load.
    if (items != nullptr && items->Contains(count)) {
        items->Consume(count, 1.0f, true);
        return;
    }
    count->Deduct(1.0f, true, false);
}

// Clears the stored count alone. The ants present remain members and can still be sent into the
// colony.
void EntourageManager::OnLevelCompleted(int /*levelNumber*/) {
    if (ScriptableFloat* count = entourageCount.Get()) count->Set(0.0f, true);
}

// ------------------------------------------------------------------------------------- sending

std::uint32_t EntourageManager::BeginSending(FollowerReachedCallback onEach, engine::Callback<> onAll) {
    // The new serial makes arrivals still due from the previous sending stale, so they cannot
    // reduce the new count or call the new callbacks.
    ++sendingSerial;
    remaining = GetEntourageCount();
    onFollowerReachedPosition = std::move(onEach);
    onAllFollowersReachedPosition = std::move(onAll);
    // An empty swarm may still have an all-arrived call waiting for the next frame, and it belongs
    // to the sending being replaced.
    if (!allArrivedEnum.IsNone()) StopRoutine(allArrivedEnum);
    allArrivedEnum.Reset();
    return sendingSerial;
}

void EntourageManager::SetEntouragePositions(Vector3 position, FollowerReachedCallback onEach,
                                             engine::Callback<> onAll) {
    // Must come before the followers are sent: one that reports its arrival at once needs the
    // count and the callbacks in place.
    const std::uint32_t sending = BeginSending(std::move(onEach), std::move(onAll));
    Members();
    for (std::size_t i = 0; i < entourage.size(); ++i) {
        if (Follower* follower = entourage[i].Get())
            follower->GoToPosition(position, ArrivalOf(follower, sending));
    }
    // Update would otherwise go on handing out formation targets while the followers walk to their
    // destination.
    followPlayer = false;
    // Without followers no arrival will ever count down to the final call, so it is scheduled
    // here.
    if (GetEntourageCount() == 0) AllArrivedNextFrame(sending);
}

void EntourageManager::SetEntouragePositions(const std::vector<Vector3>& positions,
                                             FollowerReachedCallback onEach, engine::Callback<> onAll) {
    const std::uint32_t sending = BeginSending(std::move(onEach), std::move(onAll));
    const std::size_t count = std::min(positions.size(), Members().size());
    for (std::size_t i = 0; i < count; ++i) {
        if (Follower* follower = entourage[i].Get()) {
            follower->GoToPosition(positions[i], ArrivalOf(follower, sending));
        }
    }
    followPlayer = false;
    if (GetEntourageCount() == 0) AllArrivedNextFrame(sending);
}

// The callback may run long after this call, so it holds Refs to the swarm and the ant, and its
// own copy of the serial to tell which sending it belongs to.
engine::Callback<> EntourageManager::ArrivalOf(Follower* follower, std::uint32_t sending) {
    return [swarm = engine::Ref<EntourageManager>(this), ant = engine::Ref<Follower>(follower), sending] {
        if (EntourageManager* manager = swarm.Get()) manager->FollowerArrived(ant.Get(), sending);
    };
}

void EntourageManager::FollowerArrived(Follower* follower, std::uint32_t sending) {
    if (sending != sendingSerial) return;
    // An ant that is gone by now gets no call of its own but is still counted off below, so the
    // rest are not held up.
    if (follower != nullptr) onFollowerReachedPosition(follower);
    // The call may have sent the swarm somewhere else.
    if (sending != sendingSerial) return;
    CountOff(sending);
}

// With three followers sent the count goes 3, 2, 1, 0 and the third arrival makes the final call.
// The test for 0 or less keeps a further arrival from repeating it.
void EntourageManager::CountOff(std::uint32_t sending) {
    if (sending != sendingSerial || remaining <= 0) return;
    if (--remaining > 0) return;
    // Called through a copy, since the callback may start a new sending, which replaces the member
    // while it is running.
    const engine::Callback<> allArrived = onAllFollowersReachedPosition;
    allArrived();
}

void EntourageManager::AllArrivedNextFrame(std::uint32_t sending) {
    if (!GetGameObject()->ActiveInHierarchy()) {
        // Nothing of ours runs while inactive; a caller waiting for arrival must not wait forever.
        const engine::Callback<> allArrived = onAllFollowersReachedPosition;
        allArrived();
        return;
    }
    // Waiting a frame lets SetEntouragePositions return to its caller before the callback runs.
    allArrivedEnum = StartRoutine(AllArrivedRoutine(sending));
}

engine::Routine EntourageManager::AllArrivedRoutine(std::uint32_t sending) {
    co_await engine::NextFrame{};
    if (sending != sendingSerial) co_return;
    // Cleared before the callback: if that starts another sending, BeginSending must not try to
    // stop the routine it is being called from.
    allArrivedEnum.Reset();
    const engine::Callback<> allArrived = onAllFollowersReachedPosition;
    allArrived();
}

// ------------------------------------------------------------------------------------- carrying

GameObject* EntourageManager::LiveCarriedObject() const {
    // An object queued for destruction still exists but counts as gone, so nothing new is done
    // with it.
    GameObject* object = carriedObject.Get();
    return object != nullptr && !object->IsDestroyQueued() ? object : nullptr;
}

// An empty swarm reports no load, even when the object itself still exists.
GameObject* EntourageManager::GetCarriedObject() const {
    return GetEntourageCount() == 0 ? nullptr : LiveCarriedObject();
}

// True from the start of gathering until the load is attached. After that the routine may still be
// finishing, but the object already hangs on a bearer.
bool EntourageManager::CarryUnderWay() const { return carryingEnum.IsRunning() && !attached; }

// A missing target is reported as an error, while a swarm that is busy or empty refuses quietly.
bool EntourageManager::CanCarry(GameObject* target) const {
    if (target == nullptr || target->IsDestroyQueued()) {
        engine::Log::Error("EntourageManager: nothing to carry.");
        return false;
    }
    return LiveCarriedObject() == nullptr && GetEntourageCount() > 0;
}

bool EntourageManager::CarryTarget(GameObject* target) { return CarryTarget(target, {}, {}); }

bool EntourageManager::CarryTarget(GameObject* target, engine::Callback<> onCarryingStarted,
                                   engine::Callback<> onCarried) {
    if (!CanCarry(target)) return false;
    if (!GetGameObject()->ActiveInHierarchy()) {
        engine::Log::Error("EntourageManager: an inactive swarm cannot lift " + NameOf(target) + ".");
        return false;
    }
    // What is left of an object that was destroyed while on its way up.
    StopCarrying();
    UnwatchBearer();
    Forget();

    engine::Ref<GameObject> object(target);
    onCarryingStarted();
    // The callback may have destroyed the object, so it is checked before any state of the carry
    // is set.
    if (!object || object->IsDestroyQueued()) return false;
    carriedObject = object;
    StopFollowingPlayer();
    // The centre jumps onto the object: the first follower walks onto it, the rest round it.
    ChangeFormationCenter(target->GetTransform());
    ChangeFollowersState(FollowerState::FollowingFormation);
    SetEntourageIsCarrying(true);
    // Started last because the routine reads carriedObject to learn which object it is lifting.
    carryingEnum = StartRoutine(Carrying(std::move(onCarried)));
    return true;
}

// Waits 1.25 s for the swarm to gather, raises the object over 1 s, fastens it to the first
// follower and resumes following. The object is looked up again after each wait or call, since
// either may end with it dropped or destroyed.
engine::Routine EntourageManager::Carrying(engine::Callback<> onCarried) {
    const engine::Ref<GameObject> target = carriedObject;
    co_await ZUtilities::Yielders::GetWaitForSeconds(kGatheringSeconds);
    if (target != LiveCarriedObject()) co_return;
    onCarried();
    // The call may have dropped the object, or the swarm may be gone.
    GameObject* object = LiveCarriedObject();
    if (object == nullptr || object != target.Get() || !CarryUnderWay()) co_return;

    // Kept in members and not just locally, so that dropping or abandoning the object halfway can
    // put it back on this spot.
    liftStart = object->GetTransform()->Position();
    lifted = true;
    const Vector3 start = liftStart;
    const Vector3 end = start + carryingOffset;
    // The elastic ease overshoots: the object springs past its height and settles.
    liftingEnum = ZUtilities::CompactCouroutines::StartCompactCoroutine(
        *this, 0.0f, kLiftSeconds,
        [target, start, end](float t) {
            if (GameObject* lifting = target.Get()) {
                lifting->GetTransform()->SetPosition(
                    start + (end - start) * ZUtilities::MotionEquations::EaseOutElastic(t, kLiftElasticity));
            }
        },
        nullptr,
        [target, end] {
            // Ends the lift at the exact height, whatever value the last frame of the ease gave.
            if (GameObject* lifting = target.Get()) lifting->GetTransform()->SetPosition(end);
        });
    co_await liftingEnum;
    liftingEnum.Reset();

    object = LiveCarriedObject();
    if (object == nullptr || object != target.Get()) co_return;
    if (GetEntourageCount() == 0) {
        AbandonCarry("every ant was lost");
        co_return;
    }
    // Once this has attached the load, CarryUnderWay is false. A listener of the event below that
    // drops the object thus gets the handling for a finished carry, not for an interrupted lift.
    Attach(object, false);
    OnObjectCarried.Invoke(object);
    StartFollowingPlayer();
}

void EntourageManager::Attach(GameObject* target, bool placeOnBearer) {
    engine::Ref<GameObject> object(target);
    // The carried kind shows in the inventory display.
    if (Carryable* carryable = target->GetComponent<Carryable>()) carryable->DisplayInInventory();
    Follower* first = FirstFollower();
    // The display call above may have led to the loss of the object or of the followers, so both
    // are checked after it.
    if (!object || first == nullptr) return;
    engine::Transform* transform = target->GetTransform();
    // Needed when no lift came before. After a lift the object is already at its height and is
    // fastened where it hangs.
    if (placeOnBearer) transform->SetPosition(first->GetTransform()->Position() + carryingOffset);
    transform->SetParent(CarryingSocket(*first), true);
    WatchBearer(first);
    attached = true;
}

// The load hangs under the old bearer's transform, so it is moved above the next follower and
// parented there. That follower's entry into the colony is watched from then on.
void EntourageManager::HandOver() {
    GameObject* object = LiveCarriedObject();
    Follower* next = FirstFollower();
    // With nobody left the load stays on its fallen bearer.
    if (object == nullptr || next == nullptr) return;
    engine::Transform* transform = object->GetTransform();
    transform->SetPosition(next->GetTransform()->Position() + carryingOffset);
    transform->SetParent(CarryingSocket(*next), true);
    WatchBearer(next);
}

void EntourageManager::WatchBearer(Follower* follower) {
    // Takes the listener off the former bearer first, so that only the present bearer's entry
    // shrinks the load.
    UnwatchBearer();
    bearer = follower;
    bearerColonyToken = follower->OnEnterColony.AddListener(this, [this] { OnTargetEnteredColony(); });
}

void EntourageManager::UnwatchBearer() {
    if (Follower* former = bearer.Get()) former->OnEnterColony.RemoveListener(bearerColonyToken);
    bearer.Reset();
    bearerColonyToken = {};
}

// Skips gathering and lifting, so there is no routine to wait for and OnObjectCarried is not
// raised. An inactive target is switched on, and followPlayer stays as it was.
bool EntourageManager::CarryTargetImmediate(GameObject* target) {
    if (!CanCarry(target)) return false;
    StopCarrying();
    UnwatchBearer();
    Forget();
    if (!target->ActiveSelf()) target->SetActive(true);
    carriedObject = target;
    SetEntourageIsCarrying(true);
    Attach(target, true);
    return true;
}

GameObject* EntourageManager::DropCarriedObject() {
    GameObject* object = LiveCarriedObject();
    if (object == nullptr) {
        if (!carriedObject.Handle().IsNone()) LoseCarriedObject();
        return nullptr;
    }
    // Both values must be read before StopCarrying and Forget, which clear the state they come
    // from.
    const bool midway = CarryUnderWay();
    const bool wasLifted = lifted;
    StopCarrying();
    UnwatchBearer();
    engine::Transform* transform = object->GetTransform();
    // A finished carry is undone in reverse: the object leaves its bearer and then sinks by the
    // offset it was raised by. With an offset of (0, 1.5, 0), a load at height 2 ends at 0.5.
    if (!midway) {
        transform->SetParent(nullptr, true);
        transform->SetPosition(transform->Position() - carryingOffset);
    } else if (wasLifted) {
        // Dropped on its way up: back where it was lifted from.
        transform->SetPosition(liftStart);
    }
    SetEntourageIsCarrying(false);
    Forget();
    // CarryTarget switched following off and the interrupted routine will not switch it on again.
    // After a finished carry this is not needed.
    if (midway) StartFollowingPlayer();
    return object;
}

void EntourageManager::SetEntourageIsCarrying(bool status) {
    isCarrying = status;
    Members();
    for (std::size_t i = 0; i < entourage.size(); ++i) {
        if (Follower* follower = entourage[i].Get()) follower->SetIsCarrying(status);
    }
}

// Drops the record of the load and nothing more: the object is neither moved nor taken off its
// parent.
void EntourageManager::NullCarriedObject() {
    const bool midway = CarryUnderWay();
    StopCarrying();
    UnwatchBearer();
    Forget();
    if (midway) StartFollowingPlayer();
}

// Afterwards CarryUnderWay is false, so callers that need to know whether a lift was interrupted
// must ask before calling this.
void EntourageManager::StopCarrying() {
    // The carrying routine first: ending the lift it waits for would resume it.
    if (!carryingEnum.IsNone()) StopRoutine(carryingEnum);
    if (!liftingEnum.IsNone()) StopRoutine(liftingEnum);
    liftingEnum.Reset();
    carryingEnum.Reset();
}

// Leaves the bearer's listener alone; callers run UnwatchBearer before it.
void EntourageManager::Forget() {
    carriedObject.Reset();
    lifted = false;
    attached = false;
}

void EntourageManager::AbandonCarry(const char* why) {
    // The object and the lifted flag are taken first, because Forget clears both and they are
    // needed at the end to put the object back.
    GameObject* object = LiveCarriedObject();
    const bool wasLifted = lifted;
    StopCarrying();
    UnwatchBearer();
    Forget();
    SetEntourageIsCarrying(false);
    // Following resumes even when the object no longer exists, which is why the return comes after
    // it.
    StartFollowingPlayer();
    if (object == nullptr) return;
    engine::Log::Info(std::string("EntourageManager: ") + why + " before the swarm held " + NameOf(object) +
                      "; the object is given up.");
    if (wasLifted) object->GetTransform()->SetPosition(liftStart);
    // A carryable must not go on believing (and storing) that it is carried, nor keep the credit.
    if (Carryable* carryable = object->GetComponent<Carryable>()) carryable->GiveUp();
}

// For a load that was destroyed: there is nothing to put down, so only the swarm's own state is
// set right, and following resumes if a lift was cut short.
void EntourageManager::LoseCarriedObject() {
    const bool midway = CarryUnderWay();
    StopCarrying();
    UnwatchBearer();
    Forget();
    SetEntourageIsCarrying(false);
    if (midway) StartFollowingPlayer();
}

void EntourageManager::OnTargetEnteredColony() {
    GameObject* object = LiveCarriedObject();
    if (object == nullptr) return;
    // The shrinking lasts several frames and may outlive the object, so the steps reach it through
    // a Ref.
    const engine::Ref<GameObject> shrinking(object);
    const Vector3 scale = object->GetTransform()->LocalScale();
    // A repeated call replaces the running shrink and goes on from the scale reached so far, so
    // two do not work against each other.
    if (!shrinkingEnum.IsNone()) StopRoutine(shrinkingEnum);
    shrinkingEnum = ZUtilities::CompactCouroutines::StartCompactCoroutine(
        *this, 0.0f, kShrinkSeconds,
        [shrinking, scale](float t) {
            // Goes in a straight line from the starting scale to zero: a scale of 2 is 1.5 at t =
            // 0.25 and 1 at t = 0.5.
            if (GameObject* o = shrinking.Get())
                o->GetTransform()->SetLocalScale(scale + (Vector3(0.0f) - scale) * t);
        },
        nullptr,
        [shrinking] {
            if (GameObject* o = shrinking.Get()) o->GetTransform()->SetLocalScale(Vector3(0.0f));
        });
}

void EntourageManager::OnEnteredColony() {
    // Lifting cannot go on: every ant is about to walk away.
    if (CarryUnderWay()) AbandonCarry("the leader entered the colony");
    // Looked up after the lift has been given up, since AbandonCarry turns following on and
    // sending the swarm turns it off again. The other order would leave the ants trailing the
    // leader.
    ColonyEnterance* entrance = GetGameObject()->GetRuntime()->FindFirst<ColonyEnterance>();
    if (entrance == nullptr) {
        SetEntourageIsCarrying(false);
        engine::Log::Error(
            "EntourageManager: the leader entered the colony, but there is no ColonyEnterance "
            "to send the swarm to.");
        return;
    }
    ReturnToColony(entrance->GetTransform()->Position());
}

void EntourageManager::ReturnToColony(Vector3 entrance) {
    // Every follower takes a destination again; a bearer takes its load in with it.
    SetEntourageIsCarrying(false);
    // All followers get the same point, the entrance itself. ColonyEnterance spreads out those it
    // lets in by sliding them onto its circle.
    SetEntouragePositions(entrance);
}
