#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/ListenerToken.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "values/FloatChange.h"

#include <utility>
#include <vector>

class CharacterMotor;
class ResourcesCheckArea;

namespace engine {
class GameObject;
class ParticleEffect;
}  // namespace engine

// The level's goal, on the colony entrance's object (which also has the trigger collider ants
// walk into). It watches the requirements of its check area and, once they are all met, drops its
// barriers and opens. The leader walking in ends the level; from then on every follower that
// reaches the entrance walks in after it. Ants that enter stop being steered and slide onto a
// circle of enterDistance around the entrance, facing it. Nothing here is undone during a level.
class ColonyEnterance : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // Metres from the entrance to where entering ants end up.
    float enterDistance = 3.4f;
    // Open as soon as the goal is met; otherwise content calls Activate.
    bool activateOnGoalAchieved = true;
    // Its requirements are the goal.
    engine::Ref<ResourcesCheckArea> interactableArea;
    // The area's normal colour once the goal is met.
    engine::Color interactableAreaColorOnGoalAchieved{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    // Hidden once the goal is met (barriers and the like).
    std::vector<engine::Ref<engine::GameObject>> propsToDisableOnGoalAchieved;
    // Played 2 s after the leader walks in; optional.
    engine::Ref<engine::ParticleEffect> celebrationPS;

    // --- hooks ---
    engine::Event<> OnActivated;
    // The requirements are met; the level controller listens.
    engine::Event<> OnGoalAchieved;
    engine::Event<> OnPlayerEntered;

    // Takes the goal from the area and tests it; an unmet goal is tested again whenever one of
    // its values changes.
    void Start() override;
    void OnDestroy() override;

    // Opens the entrance; ants already inside the trigger are offered again.
    void Activate();
    // Bound to the trigger volume: an ant walked in. Ignored while the entrance is closed.
    void AntEner(engine::GameObject* ant);
    // The leader is let in at once; followers only after it, each once.
    void AntEner(CharacterMotor* antMotor);
    // Re-tests the goal; the argument (a change's hidden flag) is not used.
    void CheckIfRequirementsAchieved(bool hidden);

    bool IsActive() const { return active; }
    bool AcceptsFollowers() const { return acceptFollowers; }
    bool RequirementsAchieved() const { return requirementsAchieved; }
    const std::vector<FloatChange>& GetRequirements() const { return requirements; }

private:
    void OnRequirementsAchieved();
    void StopWatching();
    void RefreshCollider();
    engine::Routine RefreshingCollider();
    engine::Routine Celebrating();
    engine::Routine Entering(engine::Ref<CharacterMotor> antMotor);
    // Where on the circle an ant standing at `from` ends up.
    engine::Vector3 CirclePoint(const engine::Vector3& from) const;
    bool HasEntered(const CharacterMotor* antMotor) const;

    // --- state ---
    bool active = false;
    bool acceptFollowers = false;
    std::vector<FloatChange> requirements;
    bool requirementsAchieved = false;
    // The listeners on the requirement values, for taking them off again. They belong to the live
    // entrance: a copy starts with none.
    struct Watches {
        std::vector<std::pair<engine::Ref<ScriptableFloat>, engine::ListenerToken>> items;
        Watches() = default;
        Watches(const Watches&) {}
        Watches& operator=(const Watches&) { return *this; }
    };
    Watches watching;
    // Ants let in so far: an ant is taken in once, however often it touches the trigger.
    std::vector<engine::Ref<CharacterMotor>> entered;
    engine::RoutineHandle refreshingEnum;
    engine::RoutineHandle celebratingEnum;
};
