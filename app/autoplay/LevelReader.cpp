/*
 * Takes a snapshot of the level for the planner by querying the live scene objects. Separate
 * passes fill in the swarm, the things to walk to, the goal and the panels, each leaving its part
 * of the view at the defaults when its source object is absent. Areas are reduced to a named
 * ground position with a reach, and requirements to a list of what is still short. The view is
 * rebuilt on every read, so the passes keep no state between frames.
 */
#include "app/autoplay/LevelReader.h"

#include "app/GameManager.h"
#include "app/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/Boss.h"
#include "game/combat/Cat.h"
#include "game/combat/DestroyableBlock.h"
#include "game/combat/Shreddable.h"
#include "game/items/Carryable.h"
#include "game/items/InteractableArea.h"
#include "game/items/ResourcesCheckArea.h"
#include "game/items/ResourcesConsumptionArea.h"
#include "game/swarm/ColonyEnterance.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/PickableFollower.h"
#include "ui/visibility/ZUIElementBase.h"
#include "values/FloatChange.h"
#include "values/ScriptableFloat.h"

#include <algorithm>

namespace autoplay {

namespace {

// Lying ants are picked up from 1.2 m away; a little less leaves room for the swarm's push.
constexpr float kAntReach = 0.6f;
// How far inside an area's edge the leader walks before it counts as standing in it.
constexpr float kAreaMargin = 0.7f;
// Reach for the colony entrance, and also the lower limit for every area, so that a small trigger
// does not end up with a zero or negative reach.
constexpr float kEntranceReach = 0.3f;
// The leader's teeth reach pieces within 1.5 m of a point just ahead of it.
constexpr float kShreddableReach = 0.8f;

// Keeps what follows the last slash, so "items/crumb" becomes "crumb"; a name without a slash is
// kept whole. A missing value reads as "?", which keeps its need visible instead of dropping it.
std::string ValueName(const ScriptableFloat* value) {
    if (value == nullptr) return "?";
    const std::string& name = value->Name();
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Drops the height so that places lie on the plane y = 0, whatever the height of the object's
// pivot.
engine::Vector3 Ground(const engine::Vector3& at) { return engine::Vector3(at.x, 0.0f, at.z); }

// An area's place: its middle, and a reach that keeps the leader well inside its trigger box.
Place AreaPlace(const engine::Component& area) {
    Place place;
    place.name = area.GetGameObject()->Name();
    place.position = Ground(area.GetTransform()->Position());
    place.reach = kEntranceReach;
    // Without a box the object's own position and the smallest reach set above remain in force.
    if (const auto* box = area.GetGameObject()->GetComponent<engine::BoxCollider>()) {
        const engine::Vector3 size = box->Size() * area.GetTransform()->LossyScale();
        const engine::Vector3 middle = area.GetTransform()->TransformPoint(box->Center());
        place.position = Ground(middle);
        // The shorter side decides, so the reach fits in both directions. A 4 by 3 box gives 1.5 -
        // 0.7 = 0.8, while a box 1 wide gives -0.2 and is raised to 0.3. The absolute values cover
        // negative scales.
        place.reach =
            std::max(kEntranceReach, std::min(std::abs(size.x), std::abs(size.z)) * 0.5f - kAreaMargin);
    }
    return place;
}

// Lists the entries that are still short; an empty result means that everything is met. Without
// `requested` the shortfall is measured against what is held: an amount of -5 with 2 held leaves 3
// missing. With it, the entry at the same index is subtracted instead, and an index past its end
// counts as 0.
std::vector<Need> Needs(const std::vector<FloatChange>& items, const std::vector<float>* requested) {
    std::vector<Need> needs;
    for (std::size_t i = 0; i < items.size(); ++i) {
        ScriptableFloat* value = items[i].type.Get();
        const float have = value != nullptr ? value->GetValue() : 0.0f;
        Need need;
        need.resource = ValueName(value);
        need.held = have;
        const float amount = std::abs(items[i].amount);
        need.missing =
            requested != nullptr ? amount - (i < requested->size() ? (*requested)[i] : 0.0f) : amount - have;
        if (need.missing > 0.0f) needs.push_back(need);
    }
    return needs;
}

// A fight or a feeding that starts in `area`, when the area is there to stand in.
void AddFight(const engine::Component& owner, ResourcesCheckArea* area, int health,
              std::vector<BlockView>& into) {
    if (area == nullptr || !area->IsActiveAndEnabled() || !area->IsActive()) return;
    BlockView seen{AreaPlace(*area), Needs(area->GetRequirements(), nullptr), health};
    // The position stays that of the area, where the leader must stand, but the name becomes the
    // owner's, so the log speaks of the thing and not its trigger.
    seen.area.name = owner.GetGameObject()->Name();
    into.push_back(seen);
}

// The check areas that something other than a fight, a cat or the goal listens to, and that pass
// only once: standing in one with its requirements met opens what it guards.
void ReadSwitches(const engine::Runtime& runtime, LevelView& view) {
    // Areas already spoken for by another reader. Owners without an area add a null, which is
    // harmless because the areas compared with it below are real objects.
    std::vector<const InteractableArea*> owned;
    for (DestroyableBlock* block : runtime.FindAll<DestroyableBlock>(true))
        owned.push_back(block->interactableArea.Get());
    for (Boss* boss : runtime.FindAll<Boss>(true)) owned.push_back(boss->interactableArea.Get());
    for (Cat* cat : runtime.FindAll<Cat>(true)) owned.push_back(cat->interactableArea.Get());
    for (ColonyEnterance* entrance : runtime.FindAll<ColonyEnterance>(true))
        owned.push_back(entrance->interactableArea.Get());
    for (ResourcesCheckArea* area : runtime.FindAll<ResourcesCheckArea>()) {
        if (!area->passOnlyOnce || area->IsSleeping()) continue;
        if (std::find(owned.begin(), owned.end(), area) != owned.end()) continue;
        // A switch is spoken of by what it opens: the twig, not its area.
        const engine::Transform* parent = area->GetTransform()->Parent();
        // Only the name is taken from this component. An area at the top of the hierarchy has no
        // parent and goes by its own name.
        const engine::Component& owner =
            parent != nullptr ? static_cast<const engine::Component&>(*parent) : *area;
        AddFight(owner, area, 0, view.switches);
    }
}

void ReadSwarm(const engine::Runtime& runtime, LevelView& view) {
    auto* swarm = runtime.FindFirst<EntourageManager>();
    // Without a swarm there is no leader to steer, and the carrying and level-ending fields are
    // left alone too.
    if (swarm == nullptr) return;
    view.hasLeader = true;
    view.leader = swarm->GetTransform()->Position();
    view.ants = swarm->GetEntourageCount();
    for (Carryable* carryable : runtime.FindAll<Carryable>()) {
        // Only a load under way counts here; ReadThings lists those still waiting. If several are
        // under way, the last one found sets both fields.
        if (!carryable->IsCarried() || carryable->IsDelivered()) continue;
        view.carrying = carryable->GetGameObject()->Name();
        // The ants leave the leader to gather round it, and trail the leader again once it rides.
        view.lifting = !swarm->IsFollowingPlayer();
    }
    if (auto* level = runtime.FindFirst<LevelManager>()) view.levelEnding = level->IsLevelCompleted();
}

void ReadThings(const engine::Runtime& runtime, LevelView& view) {
    for (PickableFollower* ant : runtime.FindAll<PickableFollower>()) {
        if (ant->IsPicked() || !ant->IsActiveAndEnabled()) continue;
        view.lyingAnts.push_back(
            {ant->GetGameObject()->Name(), Ground(ant->GetTransform()->Position()), kAntReach});
    }
    for (Carryable* carryable : runtime.FindAll<Carryable>()) {
        if (carryable->IsCarried() || carryable->IsDelivered()) continue;
        InteractableArea* area = carryable->interactableArea.Get();
        // An area that is missing or switched off cannot start the lifting, so its load is not
        // offered as a target.
        if (area == nullptr || !area->IsActiveAndEnabled() || !area->IsActive()) continue;
        CarryableView seen{AreaPlace(*area), ValueName(carryable->GetResource())};
        // Replaces the area's name with that of the thing to be carried.
        seen.place.name = carryable->GetGameObject()->Name();
        view.carryables.push_back(seen);
    }
    for (Shreddable* shreddable : runtime.FindAll<Shreddable>()) {
        if (!shreddable->IsActive() || !shreddable->IsSpawned()) continue;
        Place place{shreddable->GetGameObject()->Name(), Ground(shreddable->GetTransform()->Position()),
                    kShreddableReach};
        view.shreddables.push_back(
            {place, ValueName(shreddable->resourceType.Get()), shreddable->AvailablePiecesCount()});
    }
    for (DestroyableBlock* block : runtime.FindAll<DestroyableBlock>()) {
        // Blocks and bosses share one list, since both are fought by standing in an area with the
        // requirements met; their current health goes along with them.
        if (!block->IsDead())
            AddFight(*block, block->interactableArea.Get(), block->CurHealth(), view.blocks);
    }
    for (Boss* boss : runtime.FindAll<Boss>()) {
        if (!boss->IsDead()) AddFight(*boss, boss->interactableArea.Get(), boss->CurHealth(), view.blocks);
    }
    for (Cat* cat : runtime.FindAll<Cat>()) {
        // A cat that has eaten, or is eating now, needs nothing more from the swarm.
        if (cat->HasEaten() || cat->GetObjectBeingEaten() != nullptr) continue;
        // The cast yields null when the cat's area is of another kind, and AddFight drops a null
        // area. The 0 stands in the health field because a cat is fed, not worn down.
        AddFight(*cat, dynamic_cast<ResourcesCheckArea*>(cat->interactableArea.Get()), 0, view.cats);
    }
    ReadSwitches(runtime, view);
    for (ResourcesConsumptionArea* area : runtime.FindAll<ResourcesConsumptionArea>()) {
        if (area->IsDone() || !area->IsActive()) continue;
        // The shortfall here is measured against the area's requested amounts, not against what is
        // held, so holding enough does not by itself remove a need.
        AreaView seen{AreaPlace(*area), Needs(area->CurrentItems(), &area->GetRequestedAmounts()),
                      area->IsConsuming()};
        view.areas.push_back(seen);
    }
}

void ReadGoal(const engine::Runtime& runtime, LevelView& view) {
    auto* entrance = runtime.FindFirst<ColonyEnterance>();
    if (entrance == nullptr) return;
    GoalView goal;
    goal.entrance.name = entrance->GetGameObject()->Name();
    goal.entrance.position = Ground(entrance->GetTransform()->Position());
    goal.entrance.reach = kEntranceReach;
    // The gate is optional: an entrance without a check area leaves it unset.
    if (ResourcesCheckArea* gate = entrance->interactableArea.Get()) goal.gate = AreaPlace(*gate);
    goal.missing = Needs(entrance->GetRequirements(), nullptr);
    // Both conditions are needed, so an entrance with its requirements met but not active still
    // reads as closed.
    goal.open = entrance->RequirementsAchieved() && entrance->IsActive();
    view.goal = goal;
}

// Whether `panel` shows, and where the middle of `button` is while it can be pressed.
bool ReadPanel(ZUIElementBase* panel, engine::Button* button, std::optional<engine::Vector2>& buttonAt) {
    if (panel == nullptr || !panel->Visible || !panel->GetGameObject()->ActiveInHierarchy()) return false;
    // A panel can show before its button accepts a press. It then counts as shown while `buttonAt`
    // stays untouched, which tells the caller there is nothing to tap yet.
    if (button == nullptr || !button->IsActiveAndEnabled() || !button->IsInteractable()) return true;
    if (auto* rect = button->GetGameObject()->GetComponent<engine::RectTransform>()) {
        const engine::Rect area = rect->ScreenRect();
        // Half the size added to the corner gives the middle: a 200 by 80 button at (100, 50) is
        // tapped at (200, 90).
        buttonAt = area.Position() + engine::Vector2(area.width, area.height) * 0.5f;
    }
    return true;
}

void ReadPanels(LevelView& view) {
    KelvoKit::GameManager* game = KelvoKit::GameManager::Instance.Get();
    if (game == nullptr) return;
    view.completedShown =
        ReadPanel(game->levelCompletedUIEG.Get(), game->lcNextLevelBTN.Get(), view.nextButton);
    view.failedShown = ReadPanel(game->levelFailedUIEG.Get(), game->lfRetryBTN.Get(), view.retryButton);
}

}  // namespace

LevelView LevelReader::Read(const engine::Runtime& runtime) {
    LevelView view;
    // With no scene manager the scene name keeps its default, and the other passes still run.
    if (engine::SceneManager* scenes = engine::SceneManager::Current())
        view.scene = scenes->ActiveSceneName();
    ReadSwarm(runtime, view);
    ReadThings(runtime, view);
    ReadGoal(runtime, view);
    ReadPanels(view);
    return view;
}

}  // namespace autoplay
