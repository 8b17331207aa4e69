/*
 * Runs a cat's meal from offer to stored result. EatCarriedObject passes the swarm's load to Eat,
 * which accepts one meal and starts the Eating routine; that opens the passage, gathers the swarm
 * and glides the meal to objPoint. SwitchMice, called by the eating clip or directly when there is
 * no animator, then frees the swarm, uses up the resource and saves the result under AteKey. Start
 * reads that key and puts a fed cat straight into its final state.
 */
#include "game/combat/Cat.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotations.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/Reflect.h"
#include "engine/storage/Settings.h"
#include "game/LevelContext.h"
#include "game/items/Carryable.h"
#include "game/items/InteractableArea.h"
#include "game/items/Inventory.h"
#include "game/swarm/EntourageManager.h"

#include <algorithm>

using engine::Vector3;

const engine::TypeInfo& Cat::typeInfo = engine::Reflect<Cat>("Cat")
                                            .Base<engine::Component>()
                                            .Field("id", &Cat::id)
                                            .Field("dummyParent", &Cat::dummyParent)
                                            .Field("objPoint", &Cat::objPoint)
                                            .Field("animator", &Cat::animator)
                                            .Field("blockingCollider", &Cat::blockingCollider)
                                            .Field("interactableArea", &Cat::interactableArea)
                                            .Operation("Eat", &Cat::Eat)
                                            .Operation("EatCarriedObject", &Cat::EatCarriedObject)
                                            .Operation("SwitchMice", &Cat::SwitchMice);

// With the id "cat" the key is the level prefix followed by cat_ATE. Two cats in one level need
// different ids, or feeding one would load both as fed.
std::string Cat::AteKey() const { return LevelContext::LevelKeyPrefix() + id + "_ATE"; }

void Cat::Start() {
    if (!animator) animator = GetComponent<engine::Animator>();
    entourageManager = GetGameObject()->GetRuntime()->FindFirst<EntourageManager>();
    // A missing entry reads as 0, so a cat is hungry until SwitchMice has stored 1.
    if (engine::Settings::GetInt(AteKey(), 0) != 1) return;
    ate = true;
    if (engine::GameObject* blocker = blockingCollider.Get()) blocker->SetActive(false);
    if (InteractableArea* area = interactableArea.Get()) area->Deactivate(true);
    SetTrigger("EatImmediate");
}

void Cat::SetTrigger(const char* trigger) {
    if (engine::Animator* controller = animator.Get()) controller->SetTrigger(trigger);
}

void Cat::EatCarriedObject() {
    EntourageManager* swarm = entourageManager.Get();
    engine::GameObject* meal = swarm != nullptr ? swarm->GetCarriedObject() : nullptr;
    // Still being lifted: the meal is not in the swarm's hands yet.
    if (meal == nullptr || !swarm->HoldsCarriedObject()) return;
    Eat(meal->GetTransform());
}

void Cat::Eat(engine::Transform* obj) {
    // objectBeingEaten covers the glide and the clip, before ate is set; without it a second offer
    // would start a second routine.
    if (obj == nullptr || ate || objectBeingEaten) return;
    if (!objPoint) {
        engine::Log::Error("Cat '" + GetGameObject()->Name() + "' has no objPoint to take its meal to.");
        return;
    }
    objectBeingEaten = obj;
    eatingEnum = StartRoutine(Eating());
}

engine::Routine Cat::Eating() {
    if (engine::GameObject* blocker = blockingCollider.Get()) blocker->SetActive(false);
    const Vector3 mouth = objPoint->Position();
    if (EntourageManager* swarm = entourageManager.Get()) {
        swarm->StopFollowingPlayer();
        // The swarm gathers at the mouth's x and z with height 0, so a raised mouth does not lift
        // the formation.
        swarm->ChangeFormationCenter(Vector3(mouth.x, 0.0f, mouth.z));
        swarm->UpdateEntouragePositions(false);
    }
    SetTrigger("Stand");
    const float start = engine::Time::GameTime();
    engine::Transform* meal = objectBeingEaten.Get();
    if (meal == nullptr) co_return;
    const Vector3 fromPosition = meal->Position();
    const Vector3 fromScale = meal->LocalScale();
    const engine::Quaternion fromRotation = meal->Rotation();
    while (engine::Time::GameTime() < start + kGlideSeconds) {
        // Meal and objPoint are looked up again after each frame's wait, as either may have been
        // destroyed meanwhile.
        meal = objectBeingEaten.Get();
        const engine::Transform* point = objPoint.Get();
        if (meal == nullptr || point == nullptr) co_return;
        // The share of the glide done: started at 10.0 s, at 10.75 s it is 0.75 / 1.5 = 0.5.
        const float t = std::clamp((engine::Time::GameTime() - start) / kGlideSeconds, 0.0f, 1.0f);
        meal->SetPosition(engine::Vectors::Slerp(fromPosition, point->Position(), t));
        meal->SetLocalScale(engine::Vectors::Lerp(fromScale, point->LocalScale(), t));
        meal->SetRotation(engine::Rotations::Slerp(fromRotation, point->Rotation(), t));
        co_await engine::NextFrame{};
    }
    meal = objectBeingEaten.Get();
    if (meal == nullptr) co_return;
    // The loop stops once the time is up, so its last step usually falls short of t = 1; this puts
    // the meal exactly in place.
    PlaceAtMouth(*meal);
    SetTrigger("Eat");
    // Without a controller there is no clip to say when the meal passes into the cat.
    if (!animator) SwitchMice();
}

void Cat::PlaceAtMouth(engine::Transform& meal) const {
    const engine::Transform* point = objPoint.Get();
    if (point == nullptr) return;
    meal.SetPosition(point->Position());
    meal.SetLocalScale(point->LocalScale());
    meal.SetRotation(point->Rotation());
}

void Cat::SwitchMice() {
    engine::Transform* meal = objectBeingEaten.Get();
    // Called by the clip also when the cat loads fed, or twice: only a meal in the mouth counts.
    if (meal == nullptr || ate) return;
    // objPoint may have moved during the clip, so the meal is aligned again before it changes
    // parent.
    PlaceAtMouth(*meal);
    meal->SetParent(dummyParent.Get(), true);
    EntourageManager* swarm = entourageManager.Get();
    if (swarm != nullptr) {
        swarm->StartFollowingPlayer();
        swarm->SetEntourageIsCarrying(false);
        swarm->NullCarriedObject();
    }
    if (Carryable* carryable = meal->GetGameObject()->GetComponent<Carryable>()) {
        Inventory* inventory = swarm != nullptr ? swarm->GetInventory() : nullptr;
        // Takes one unit; without an inventory or a resource the meal is still eaten.
        if (inventory != nullptr && carryable->GetResource() != nullptr)
            inventory->Consume(carryable->GetResource(), 1.0f, true);
        // Eaten for good: a reload must not bring the meal back into the level.
        carryable->Deliver();
    }
    ate = true;
    // Stored here rather than when the glide starts, so a level left in mid-glide loads with a
    // hungry cat.
    engine::Settings::SetInt(AteKey(), 1);
}
