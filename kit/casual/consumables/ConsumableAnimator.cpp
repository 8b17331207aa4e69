/*
 * Starts a gain's animation, first taking the icons from the gain still playing when reuse is
 * asked for. Without reuse the new play gets an empty list and runs beside the old one.
 */
#include "kit/casual/consumables/ConsumableAnimator.h"

#include "kit/casual/consumables/ConsumablesManager.h"

namespace VEzidudEdevIro {

void ConsumableAnimator::PlayIncrease(const ConsumableIncreaseAnimationData& animationData,
                                      Consumable& consumable, float unitDifference, bool reuseUnits) {
    ConsumableIncreaseAnimation::Units held;
    if (increaseAnimation.IsUnitAnimationPlaying() && reuseUnits) {
        held = increaseAnimation.GetAndClearHeldVisualUnits();
        // The old play must stop, or it would give the icons back to the pool while the new one
        // moves them.
        increaseAnimation.StopMainCoroutine();
        increaseAnimation.StopUnitAnimations();
    }
    increaseAnimation.Play(animationData, consumable, unitDifference, std::move(held));
}

}  // namespace VEzidudEdevIro
