#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/ui/RectTransform.h"
#include "kit/utilities/audio/SFXPlayer.h"

#include <vector>

namespace VEzidudEdevIro {

class ConsumablesManager;
struct Consumable;

// What every play of one consumable's animation shares: the host its routines run on, the sound
// player, the icons on screen and the routines under way.
class ConsumableAnimation {
public:
    virtual ~ConsumableAnimation() = default;

    void Initialize(engine::Component* host, ZUtilities::SFXPlayer* sfx);

    // A copy of the icons every running play holds; the list is emptied and the icons count as
    // off the screen.
    std::vector<engine::Ref<engine::RectTransform>> GetAndClearHeldVisualUnits();
    bool IsUnitAnimationPlaying() const { return isUnitAnimationPlaying; }
    void StopMainCoroutine();
    void StopUnitAnimations();
    // Stops the bar's pulse and puts the bar's text colour and icon scale back.
    void StopBarAnimationAndResetIt();

protected:
    engine::Ref<engine::Component> player;
    engine::Ref<ZUtilities::SFXPlayer> sfxPlayer;
    bool isUnitAnimationPlaying = false;
    bool isBarPulseAnimationPlaying = false;
    bool isBarCountAnimationPlaying = false;
    std::vector<engine::Ref<engine::RectTransform>> heldVisualUnits;
    Consumable* lastConsumable = nullptr;
    engine::RoutineHandle playingEnum;
    std::vector<engine::RoutineHandle> runningUnitCoroutines;
    std::vector<engine::RoutineHandle> runningBarCoroutines;
    engine::RoutineHandle runningBarIncrementCoroutines;
    engine::Ref<engine::RectTransform> canvasRT;
    int animationsPlayed = 0;
    engine::Color barTXTOriginalColor;
};

}  // namespace VEzidudEdevIro
