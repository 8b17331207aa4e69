#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

#include <string>

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

class EntourageManager;
class InteractableArea;

// A cat that blocks a passage until the swarm brings it something to eat. Fed, it stands up, the
// meal glides into its mouth (1.5 s), it eats, and the passage stays open: the meal is stored for
// the level, so a cat loaded fed starts fed. Its animation controller hears "Stand", "Eat" and
// "EatImmediate"; the eating clip calls SwitchMice when the meal passes into the cat.
class Cat : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    static constexpr float kGlideSeconds = 1.5f;

    // --- settings ---
    // Identity for the stored meal.
    std::string id = "cat";
    // The meal's new parent once eaten.
    engine::Ref<engine::Transform> dummyParent;
    // Where the meal goes: its position, local scale and rotation.
    engine::Ref<engine::Transform> objPoint;
    // The cat's controller; the Animator on this object when left empty.
    engine::Ref<engine::Animator> animator;
    // Blocks the passage until the cat eats.
    engine::Ref<engine::GameObject> blockingCollider;
    // Switched off once the cat has eaten.
    engine::Ref<InteractableArea> interactableArea;

    void Start() override;

    // Eats `obj`: the swarm gathers in front of the cat and the meal glides into its mouth. A cat
    // that is eating or has eaten takes nothing more.
    void Eat(engine::Transform* obj);
    // Eats what the swarm carries, if anything (bound to the cat's area).
    void EatCarriedObject();
    // The meal passes into the cat (the eating clip's event): the swarm lets go of it and the
    // meal is stored.
    void SwitchMice();

    bool HasEaten() const { return ate; }
    bool IsEating() const { return eatingEnum.IsRunning(); }
    engine::Transform* GetObjectBeingEaten() const { return objectBeingEaten.Get(); }
    // "<level>_<id>_ATE".
    std::string AteKey() const;

private:
    engine::Routine Eating();
    void SetTrigger(const char* trigger);
    void PlaceAtMouth(engine::Transform& meal) const;

    // --- state ---
    engine::Ref<engine::Transform> objectBeingEaten;
    engine::Ref<EntourageManager> entourageManager;
    engine::RoutineHandle eatingEnum;
    bool ate = false;
};
