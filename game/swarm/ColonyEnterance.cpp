/*
 * Guards a level's way in with three flags that this code sets to true and does not clear: goal
 * met, entrance open, followers accepted. Start copies the goal from the check area and tests it,
 * and the change listeners repeat the test until it passes, which may open the entrance. Ants
 * offered to AntEner are recorded in a list and handed to a routine that takes them from physics
 * and slides them into place. Switching the trigger off and on offers the waiting ants again, and
 * the list keeps those already let in from starting twice.
 */
#include "game/swarm/ColonyEnterance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Vectors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ParticleEffect.h"
#include "game/characters/CharacterMotor.h"
#include "game/characters/PlayerMotor.h"
#include "game/items/ResourcesCheckArea.h"
#include "kit/utilities/routines/Yielders.h"
#include "values/ScriptableFloat.h"

#include <algorithm>
#include <cmath>
#include <string>

using engine::Vector3;

// AntEner has two overloads, so the cast picks the one that takes a GameObject; the bare member
// pointer would be ambiguous.
const engine::TypeInfo& ColonyEnterance::typeInfo =
    engine::Reflect<ColonyEnterance>("ColonyEnterance")
        .Base<engine::Component>()
        .Field("enterDistance", &ColonyEnterance::enterDistance)
        .Field("activateOnGoalAchieved", &ColonyEnterance::activateOnGoalAchieved)
        .Field("interactableArea", &ColonyEnterance::interactableArea)
        .Field("interactableAreaColorOnGoalAchieved", &ColonyEnterance::interactableAreaColorOnGoalAchieved)
        .Field("propsToDisableOnGoalAchieved", &ColonyEnterance::propsToDisableOnGoalAchieved)
        .Field("celebrationPS", &ColonyEnterance::celebrationPS)
        .Hook("OnActivated", &ColonyEnterance::OnActivated)
        .Hook("OnGoalAchieved", &ColonyEnterance::OnGoalAchieved)
        .Hook("OnPlayerEntered", &ColonyEnterance::OnPlayerEntered)
        .Operation("Activate", &ColonyEnterance::Activate)
        .Operation("AntEner",
                   static_cast<void (ColonyEnterance::*)(engine::GameObject*)>(&ColonyEnterance::AntEner))
        .Operation("CheckIfRequirementsAchieved", &ColonyEnterance::CheckIfRequirementsAchieved);

namespace {

constexpr float kTurnSeconds = 0.2f;
constexpr float kStayTolerance = 0.1f;
constexpr float kSlideSecondsPerUnit = 0.1f;
constexpr float kCelebrationDelay = 2.0f;

}  // namespace

// ------------------------------------------------------------------------------------------ goal

void ColonyEnterance::Start() {
    const std::string where = "ColonyEnterance on '" + GetGameObject()->Name() + "': ";
    if (const ResourcesCheckArea* area = interactableArea.Get()) {
        requirements = area->GetRequirements();
    } else {
        engine::Log::Error(where +
                           "no interactableArea is set, so the goal has no requirements and is met at once.");
    }
    // Tested before any listener is added: a goal that is already met returns below and leaves
    // nothing to take off again.
    CheckIfRequirementsAchieved(false);
    if (requirementsAchieved) return;
    for (std::size_t i = 0; i < requirements.size(); ++i) {
        ScriptableFloat* value = requirements[i].type.Get();
        if (value == nullptr) {
            engine::Log::Error(where + "requirement " + std::to_string(i) +
                               " has no value, so the goal can never be met.");
            continue;
        }
        // The value and its token are kept as a pair because StopWatching needs both to remove the
        // listener.
        watching.items.emplace_back(
            value, value->OnChange.AddListener(this, &ColonyEnterance::CheckIfRequirementsAchieved));
    }
}

void ColonyEnterance::OnDestroy() { StopWatching(); }

// Runs when the goal is met and again on destruction. Clearing the list makes the second run do
// nothing, and a value that no longer exists is passed over.
void ColonyEnterance::StopWatching() {
    for (auto& [value, token] : watching.items) {
        if (ScriptableFloat* live = value.Get()) live->OnChange.RemoveListener(token);
    }
    watching.items.clear();
}

// One unmet requirement ends the test, so they must all be affordable at the same moment. An empty
// list falls through the loop and counts as met.
void ColonyEnterance::CheckIfRequirementsAchieved(bool /*hidden*/) {
    if (requirementsAchieved) return;
    for (const FloatChange& requirement : requirements) {
        if (!requirement.IsAffordable()) return;
    }
    // Set before the consequences run, so a test started by one of them returns at the top instead
    // of raising the events twice.
    requirementsAchieved = true;
    OnRequirementsAchieved();
}

// The hook comes last: its listeners find the props hidden and, with activateOnGoalAchieved, the
// entrance already open.
void ColonyEnterance::OnRequirementsAchieved() {
    StopWatching();
    for (const engine::Ref<engine::GameObject>& prop : propsToDisableOnGoalAchieved) {
        if (engine::GameObject* object = prop.Get()) object->SetActive(false);
    }
    if (ResourcesCheckArea* area = interactableArea.Get())
        area->ChangeNormalColor(interactableAreaColorOnGoalAchieved);
    if (activateOnGoalAchieved) Activate();
    OnGoalAchieved.Invoke();
}

void ColonyEnterance::Activate() {
    // Must precede the refresh, since AntEner turns ants away while this is false.
    active = true;
    RefreshCollider();
    OnActivated.Invoke();
}

// ----------------------------------------------------------------------------------- collider

void ColonyEnterance::RefreshCollider() {
    // One refresh runs at a time; a newer call replaces the one still waiting for its frame.
    StopRoutine(refreshingEnum);
    refreshingEnum.Reset();
    if (!GetGameObject()->ActiveInHierarchy()) return;
    refreshingEnum = StartRoutine(RefreshingCollider());
}

engine::Routine ColonyEnterance::RefreshingCollider() {
    // Switched off and on, the trigger meets everything inside it anew.
    engine::Collider* collider = GetComponent<engine::Collider>();
    if (collider == nullptr) {
        engine::Log::Error("ColonyEnterance on '" + GetGameObject()->Name() +
                           "' has no collider: ants already at the entrance are not offered again.");
        co_return;
    }
    // The collider may be destroyed during the frame of waiting, so it is looked up again through
    // the Ref instead of the raw pointer.
    const engine::Ref<engine::Collider> held(collider);
    collider->SetEnabled(false);
    co_await engine::NextFrame{};
    if (engine::Collider* live = held.Get()) live->SetEnabled(true);
}

// ------------------------------------------------------------------------------------ entering

void ColonyEnterance::AntEner(engine::GameObject* ant) {
    if (!active || ant == nullptr) return;
    if (CharacterMotor* motor = ant->GetComponent<CharacterMotor>()) AntEner(motor);
}

// Compares by identity. A null argument would match an entry whose motor is gone, and AntEner
// rules null out before it asks.
bool ColonyEnterance::HasEntered(const CharacterMotor* antMotor) const {
    return std::any_of(entered.begin(), entered.end(),
                       [antMotor](const engine::Ref<CharacterMotor>& m) { return m.Get() == antMotor; });
}

void ColonyEnterance::AntEner(CharacterMotor* antMotor) {
    if (!active || antMotor == nullptr || HasEntered(antMotor)) return;
    if (dynamic_cast<PlayerMotor*>(antMotor) != nullptr) {
        // Recorded before the refresh, which offers the leader again too; the entry makes that
        // second offer return at once.
        entered.emplace_back(antMotor);
        acceptFollowers = true;
        // Followers that reached the trigger before the leader were refused, and this gives them
        // another chance without having to walk out and in.
        RefreshCollider();
        if (celebrationPS) {
            StopRoutine(celebratingEnum);
            celebratingEnum = StartRoutine(Celebrating());
        }
        OnPlayerEntered.Invoke();
        StartRoutine(Entering(antMotor));
        return;
    }
    // A refused follower is not recorded in entered, so a later offer can still let it in.
    if (!acceptFollowers) return;
    entered.emplace_back(antMotor);
    StartRoutine(Entering(antMotor));
}

engine::Routine ColonyEnterance::Celebrating() {
    co_await ZUtilities::Yielders::GetWaitForSeconds(kCelebrationDelay);
    if (engine::ParticleEffect* effect = celebrationPS.Get()) effect->Play();
}

// The direction is taken in the ground plane and the height is the entrance's own. With the
// entrance at the origin, an ant at (3, 0, 4) and enterDistance 3.4, the direction is (0.6, 0,
// 0.8) and the result (2.04, 0, 2.72).
Vector3 ColonyEnterance::CirclePoint(const Vector3& from) const {
    const Vector3 entrance = GetTransform()->Position();
    Vector3 away = engine::Vectors::Normalize(Vector3(from.x - entrance.x, 0.0f, from.z - entrance.z));
    // Straight above or below the centre there is no way out to the circle: use the entrance's facing.
    if (away == Vector3(0.0f)) {
        const Vector3 forward = GetTransform()->Forward();
        away = engine::Vectors::Normalize(Vector3(forward.x, 0.0f, forward.z));
        // A facing that points straight up or down has no ground direction either, so the world's
        // Z axis decides.
        if (away == Vector3(0.0f)) away = Vector3(0.0f, 0.0f, 1.0f);
    }
    return entrance + away * enterDistance;
}

engine::Routine ColonyEnterance::Entering(engine::Ref<CharacterMotor> antMotor) {
    CharacterMotor* motor = antMotor.Get();
    if (motor == nullptr) co_return;
    engine::GameObject* ant = motor->GetGameObject();
    // From here the routine alone places the ant: its collider and physics would otherwise act
    // against the slide.
    if (engine::Collider* collider = ant->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (engine::Rigidbody* body = ant->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
    // Raises the ant's colony-entry event: for the leader, the level completes and the swarm comes.
    motor->EnterColony();
    // The listeners of that event may have destroyed the ant, so the Ref is tested before the
    // motor is used again.
    if (!antMotor) co_return;

    const Vector3 entrance = GetTransform()->Position();
    const engine::Ref<engine::Transform> antTransform(ant->GetTransform());
    const Vector3 start = antTransform->Position();
    const float dist = engine::Vectors::Distance(entrance, start);
    motor->LookAtPoint(entrance, kTurnSeconds);

    // The absolute difference covers both sides of the circle: with enterDistance 3.4, ants at 5.4
    // and at 1.4 both have a gap of 2, one sliding inwards and the other outwards.
    const float gap = std::fabs(dist - enterDistance);
    if (gap <= kStayTolerance) {
        co_await ZUtilities::Yielders::GetWaitForSeconds(kTurnSeconds);
        co_return;
    }
    const float duration = gap * kSlideSecondsPerUnit;
    const Vector3 goal = CirclePoint(start);
    const float startTime = engine::Time::GameTime();
    // The gap is above 0.1 here, so duration is above 0.01 and the division cannot be by zero. The
    // loop also ends if the ant is destroyed on the way.
    while (engine::Transform* transform = antTransform.Get()) {
        const float elapsed = engine::Time::GameTime() - startTime;
        if (elapsed >= duration) {
            // Frames rarely land exactly on the end time, so the last step sets the goal itself.
            transform->SetPosition(goal);
            co_return;
        }
        transform->SetPosition(start + (goal - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
}
