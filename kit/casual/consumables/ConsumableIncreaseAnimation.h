#pragma once

#include "engine/routines/Routine.h"
#include "kit/casual/consumables/ConsumableAnimation.h"
#include "kit/casual/consumables/ConsumableIncreaseAnimationData.h"

#include <vector>

namespace VEzidudEdevIro {

// A gain of a consumable on screen: icons pop up scattered about a point, fly one after another
// to the bar's icon and vanish there; the icon pulses and the amount tints while they arrive, and
// the amount counts up to the new total.
class ConsumableIncreaseAnimation : public ConsumableAnimation {
public:
    using Units = std::vector<engine::Ref<engine::RectTransform>>;

    void Play(const ConsumableIncreaseAnimationData& data, Consumable& consumable, float addedUnits,
              Units alreadyHeldVisualUnits);
    void UnitHitBar() { unitJustHitBar = true; }
    float GetShowingUnitsRadius(const ConsumableIncreaseAnimationData& data, bool forceRefresh);

    // The visual units a gain of `addedUnits` shows.
    static int VisualUnitsFor(const ConsumableIncreaseAnimationData& data, float addedUnits);

private:
    engine::Routine Playing(ConsumableIncreaseAnimationData data, Consumable* consumable, float addedUnits,
                            Units alreadyHeldVisualUnits);
    engine::Routine UnitAnimation(engine::Ref<engine::RectTransform> unit,
                                  ConsumableIncreaseAnimationData data, bool playAudio, int firstOrLast,
                                  float spawnDelay, float hideDelay, std::optional<engine::Vector3> target);
    engine::Routine BarPulseAnimation(Consumable* consumable, ConsumableIncreaseAnimationData data,
                                      int units);
    engine::Routine BarIncreaseAnimation(Consumable* consumable, float delay, float duration);
    void PlaySound(const ZUtilities::SFXAudioClip& clip);
    Units TakeUnits(Consumable& consumable, int count, Units passed);

    bool unitJustHitBar = false;
    // Bar counts number themselves; only the latest to start counting goes on.
    int countTickets = 0;
    int countingTicket = 0;
    float cachedShowingUnitRadius = -1.0f;
    float cachedShowingUnitRadiusPercentage = -1.0f;
    float cachedShowingUnitRadiusDimension = -1.0f;
};

}  // namespace VEzidudEdevIro
