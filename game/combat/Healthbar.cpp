/*
 * Keeps its own copy of the health numbers and drives two sliders from them. Initialize sets the
 * numbers; after that Damage and Heal adjust them and go through Changed, which moves the main
 * slider at once, restarts the Catching routine for the trailing one, shows the group and restarts
 * the hide timer. The watched object is used only for its death, so its later health changes reach
 * the bar only through those calls.
 */
#include "game/combat/Healthbar.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Slider.h"
#include "game/combat/Healthy.h"
#include "kit/utilities/easing/MotionEquations.h"
#include "ui/visibility/UIElementsGroup.h"

#include <algorithm>

const engine::TypeInfo& Healthbar::typeInfo = engine::Reflect<Healthbar>("Healthbar")
                                                  .Base<engine::Component>()
                                                  .Field("myUIEG", &Healthbar::myUIEG)
                                                  .Field("bar", &Healthbar::bar)
                                                  .Field("barCatcher", &Healthbar::barCatcher)
                                                  .Field("catchingDuration", &Healthbar::catchingDuration)
                                                  .Field("catcherEasing", &Healthbar::catcherEasing)
                                                  .Field("autoHideDelay", &Healthbar::autoHideDelay)
                                                  .Operation("Damage", &Healthbar::Damage)
                                                  .Operation("Heal", &Healthbar::Heal)
                                                  .Operation("Show", &Healthbar::Show)
                                                  .Operation("Hide", &Healthbar::Hide);

void Healthbar::Initialize(Healthy* healthy, int maxHP, int curHP) {
    // A second Initialize must not leave the bar hiding twice per death.
    if (Healthy* previous = watched.Get()) previous->OnDeath.RemoveListener(this, &Healthbar::OnWatchedDeath);
    watched = healthy;
    if (healthy != nullptr) healthy->OnDeath.AddListener(this, &Healthbar::OnWatchedDeath);
    maxHealth = maxHP;
    curHealth = curHP;
    // Both start level, so the first trail runs from this health and not from that of an earlier
    // object.
    curPercent = curCatcherPercent = Fraction();
    if (engine::Slider* slider = bar.Get()) slider->SetValue(Fraction());
}

float Healthbar::Fraction() const {
    if (maxHealth <= 0) return 0.0f;
    return static_cast<float>(curHealth) / static_cast<float>(maxHealth);
}

void Healthbar::Damage(int damage) {
    if (damage <= 0) return;
    curHealth = std::max(0, curHealth - damage);
    Changed();
}

void Healthbar::Heal(int amount) {
    if (amount <= 0) return;
    curHealth = std::min(maxHealth, curHealth + amount);
    Changed();
}

void Healthbar::Changed() {
    curPercent = Fraction();
    if (engine::Slider* slider = bar.Get()) slider->SetValue(curPercent);
    // Two trails at once would both write curCatcherPercent; the new one sets out from wherever
    // the stopped one had got to.
    StopRoutine(catchingEnum);
    catchingEnum = StartRoutine(Catching());
    Show();
    if (autoHideDelay > 0.0f) ScheduleHide(autoHideDelay);
}

void Healthbar::ScheduleHide(float delaySeconds) {
    // One pending hide at a time: an older timer left running would close the bar too soon after a
    // fresh hit.
    CancelInvoke(hideEnum);
    hideEnum = Invoke([this] { Hide(); }, delaySeconds);
}

// Healthy passes the final hit to the bar before it announces the death, so this delay replaces
// the one Changed has just set: 0.5 seconds in place of the default 2.
void Healthbar::OnWatchedDeath() { ScheduleHide(kHideAfterDeathDelay); }

engine::Routine Healthbar::Catching() {
    const float start = curCatcherPercent;
    const float target = curPercent;
    const float t0 = engine::Time::GameTime();
    // A duration of 0 or less skips the loop, and with it the division. Going from 1.0 to 0.6, an
    // eased value of 0.5 puts the catcher at 0.8.
    while (engine::Time::GameTime() < t0 + catchingDuration) {
        const float e = ZUtilities::MotionEquations::GetEaseFloat(
            (engine::Time::GameTime() - t0) / catchingDuration, catcherEasing);
        curCatcherPercent = start + (target - start) * e;
        if (engine::Slider* slider = barCatcher.Get()) slider->SetValue(curCatcherPercent);
        co_await engine::NextFrame{};
    }
    // Stored without the small offset, so the next trail starts from the true fraction.
    curCatcherPercent = target;
    // Rests just under the bar, so the bar's edge stays readable over it.
    if (engine::Slider* slider = barCatcher.Get()) slider->SetValue(target - 0.01f);
}

void Healthbar::Show() {
    if (shown) return;
    if (UIElementsGroup* group = myUIEG.Get()) group->ChangeVisibility(true);
    shown = true;
}

void Healthbar::Hide() {
    if (!shown) return;
    if (UIElementsGroup* group = myUIEG.Get()) group->ChangeVisibility(false);
    shown = false;
}
