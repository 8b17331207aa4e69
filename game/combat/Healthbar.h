#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "kit/utilities/easing/EasingType.h"

class Healthy;
class UIElementsGroup;

namespace engine {
class Slider;
}

// A health display: `bar` jumps to the current fraction, `barCatcher` trails after it with an
// ease, so the lost part of a hit stays visible for a moment. The bar shows on every change and
// hides again after `autoHideDelay` seconds without one, and shortly after the watched death.
class Healthbar : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // Seconds the bar stays up after the watched object dies.
    static constexpr float kHideAfterDeathDelay = 0.5f;

    // --- settings ---
    engine::Ref<UIElementsGroup> myUIEG;
    engine::Ref<engine::Slider> bar;
    engine::Ref<engine::Slider> barCatcher;
    float catchingDuration = 0.25f;
    ZUtilities::EasingType catcherEasing;
    // 0 or less: never hide on its own.
    float autoHideDelay = 2.0f;

    // Watches `healthy`'s death and takes over its values; the catcher keeps its place.
    void Initialize(Healthy* healthy, int maxHP, int curHP);
    // Amounts of 0 or less change nothing.
    void Damage(int damage);
    void Heal(int amount);
    void Show();
    void Hide();
    bool IsShown() const { return shown; }

    int MaxHealth() const { return maxHealth; }
    int CurHealth() const { return curHealth; }
    float CurPercent() const { return curPercent; }
    float CurCatcherPercent() const { return curCatcherPercent; }

private:
    // curHealth / maxHealth, and 0 for a bar without health to show.
    float Fraction() const;
    void Changed();
    void ScheduleHide(float delaySeconds);
    void OnWatchedDeath();
    engine::Routine Catching();

    // --- state ---
    bool shown = false;
    int maxHealth = 0;
    int curHealth = 0;
    float curPercent = 0.0f;
    float curCatcherPercent = 0.0f;
    engine::RoutineHandle catchingEnum;
    engine::RoutineHandle hideEnum;
    engine::Ref<Healthy> watched;
};
