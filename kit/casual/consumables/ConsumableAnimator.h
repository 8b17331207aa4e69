#pragma once

#include "kit/casual/consumables/ConsumableIncreaseAnimation.h"

namespace VEzidudEdevIro {

// Plays the gains of one consumable.
class ConsumableAnimator {
public:
    void Initialize(engine::Component* host, ZUtilities::SFXPlayer* sfxPlayer) {
        increaseAnimation.Initialize(host, sfxPlayer);
    }
    // A gain of `unitDifference`: with `reuseUnits` and icons of an earlier gain still on screen,
    // they are taken over (re-scattered and shown again) instead of new ones.
    void PlayIncrease(const ConsumableIncreaseAnimationData& animationData, Consumable& consumable,
                      float unitDifference, bool reuseUnits);

    ConsumableIncreaseAnimation& IncreaseAnimation() { return increaseAnimation; }

private:
    ConsumableIncreaseAnimation increaseAnimation;
};

}  // namespace VEzidudEdevIro
