/*
 * Holds the state that overlapping plays of an animation share, and the means to cut them short.
 * Routines are stopped through the component given to Initialize, so without it the stop methods
 * stop nothing.
 */
#include "kit/casual/consumables/ConsumableAnimation.h"

#include "engine/core/Transform.h"
#include "kit/casual/consumables/ConsumablesManager.h"

#include <utility>

namespace VEzidudEdevIro {

void ConsumableAnimation::Initialize(engine::Component* host, ZUtilities::SFXPlayer* sfx) {
    player = host;
    sfxPlayer = sfx;
}

// Ownership of the icons passes to the caller: the list is moved out, and nothing here returns
// them to their pool.
std::vector<engine::Ref<engine::RectTransform>> ConsumableAnimation::GetAndClearHeldVisualUnits() {
    std::vector<engine::Ref<engine::RectTransform>> held = std::exchange(heldVisualUnits, {});
    isUnitAnimationPlaying = false;
    return held;
}

void ConsumableAnimation::StopMainCoroutine() {
    if (player) player->StopRoutine(playingEnum);
}

void ConsumableAnimation::StopUnitAnimations() {
    if (!player) return;
    for (const engine::RoutineHandle& routine : runningUnitCoroutines) player->StopRoutine(routine);
    runningUnitCoroutines.clear();
}

void ConsumableAnimation::StopBarAnimationAndResetIt() {
    isBarPulseAnimationPlaying = false;
    if (!player) return;
    for (const engine::RoutineHandle& routine : runningBarCoroutines) player->StopRoutine(routine);
    runningBarCoroutines.clear();
    // Before a first play has recorded its consumable there is no bar to restore. Otherwise the
    // label gets back the colour saved when the pulse began, and the icon a scale of 1.
    if (lastConsumable == nullptr || !lastConsumable->Bar) return;
    if (engine::Text* label = lastConsumable->Bar->AmountTXT()) label->color = barTXTOriginalColor;
    if (engine::RectTransform* icon = lastConsumable->Bar->IconRect()) {
        icon->GetTransform()->SetLocalScale(engine::Vector3(1.0f));
    }
}

}  // namespace VEzidudEdevIro
