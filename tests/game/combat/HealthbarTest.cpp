/*
 * Drives a health bar directly and checks its two sliders and its visibility. The main slider
 * jumps to the new health, the catcher eases after it, and the bar shows itself on a change, then
 * hides after a delay or soon after the Healthy it watches dies. Each test starts from a bar
 * initialised at 100 of 100 and moves time on by stepping the runtime.
 */
#include "game/combat/Healthbar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/combat/Healthy.h"
#include "kit/utilities/easing/MotionType.h"
#include "ui/visibility/UIElementsGroup.h"

#include "tests/support/RuntimeTest.h"

namespace {

class HealthbarTest : public testsupport::RuntimeTest {
protected:
    UIElementsGroup* group = Make("group")->AddComponent<UIElementsGroup>();
    engine::Slider* slider = Make("bar")->AddComponent<engine::Slider>();
    engine::Slider* catcher = Make("catcher")->AddComponent<engine::Slider>();
    Healthy* healthy = Make("healthy")->AddComponent<Healthy>();
    // Declared after the parts it uses: members are built in order, and MakeBar wires in the group
    // and both sliders.
    Healthbar* bar = MakeBar();

    Healthbar* MakeBar() {
        auto* made = Make("healthbar")->AddComponent<Healthbar>();
        made->myUIEG = group;
        made->bar = slider;
        made->barCatcher = catcher;
        made->catcherEasing.Easing = ZUtilities::MotionType::Linear;
        return made;
    }
    void SetUp() override {
        // The catcher's slider is filled by hand, since Initialize leaves it as it is.
        catcher->SetValue(1.0f);
        bar->Initialize(healthy, 100, 100);
    }
};

TEST_F(HealthbarTest, InitializeSetsTheBarButNotTheCatcher) {
    catcher->SetValue(0.3f);
    // 20 of 80 is 0.25. The tracked catcher percentage takes that value at once, while the
    // catcher's slider keeps the 0.3 it had.
    bar->Initialize(healthy, 80, 20);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_FLOAT_EQ(bar->CurCatcherPercent(), 0.25f);
    EXPECT_FLOAT_EQ(catcher->Value(), 0.3f);
    EXPECT_FALSE(bar->IsShown());
}

TEST_F(HealthbarTest, CatcherTrailsTheBarAndRestsJustUnderIt) {
    bar->Damage(50);
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    EXPECT_FLOAT_EQ(catcher->Value(), 1.0f);  // the ease starts where the catcher was

    runtime->StepSeconds(bar->catchingDuration / 2);
    EXPECT_GT(catcher->Value(), 0.5f);
    EXPECT_LT(catcher->Value(), 1.0f);

    runtime->StepSeconds(bar->catchingDuration);
    EXPECT_FLOAT_EQ(bar->CurCatcherPercent(), 0.5f);
    // At rest the slider is set 0.01 below the tracked percentage, so 0.5 is drawn as 0.49.
    EXPECT_FLOAT_EQ(catcher->Value(), 0.49f);

    // A new hit mid-ease restarts from where the catcher has got to.
    bar->Damage(20);
    runtime->StepSeconds(bar->catchingDuration / 2);
    bar->Damage(30);
    // The hit of 20 left 30 health, so halfway through its ease the catcher is between 0.5 and
    // 0.3. The hit of 30 must not make it jump to either end.
    const float from = bar->CurCatcherPercent();
    EXPECT_LT(from, 0.5f);
    EXPECT_GT(from, 0.3f);
    runtime->StepSeconds(bar->catchingDuration * 2);
    EXPECT_FLOAT_EQ(bar->CurCatcherPercent(), 0.0f);
    EXPECT_FLOAT_EQ(catcher->Value(), 0.0f);  // the slider keeps the rest inside its range
}

TEST_F(HealthbarTest, DamageAndHealStayWithinTheBar) {
    struct Case {
        int damage;
        int heal;
        int health;
        bool shown;
    };
    // Amounts of zero or less change nothing and do not bring the bar up. Larger ones are held
    // within the range: 100 - 250 gives 0, and 90 + 500 gives 100. That last case ends where it
    // began but still shows the bar, because there were changes on the way.
    const Case cases[] = {
        {0, 0, 100, false}, {-5, -5, 100, false}, {30, 0, 70, true},
        {250, 0, 0, true},  {40, 10, 70, true},   {10, 500, 100, true},
    };
    for (const Case& c : cases) {
        // One bar serves every case, so it is hidden and refilled first; otherwise it would still
        // be shown from the case before.
        bar->Hide();
        bar->Initialize(healthy, 100, 100);
        bar->Damage(c.damage);
        bar->Heal(c.heal);
        EXPECT_EQ(bar->CurHealth(), c.health) << c.damage << " " << c.heal;
        EXPECT_FLOAT_EQ(slider->Value(), c.health / 100.0f) << c.damage << " " << c.heal;
        EXPECT_EQ(bar->IsShown(), c.shown) << c.damage << " " << c.heal;
        EXPECT_EQ(group->Visible, c.shown) << c.damage << " " << c.heal;
    }
}

TEST_F(HealthbarTest, HidesAfterTheDelayWithoutChange) {
    bar->Damage(10);
    runtime->StepSeconds(1.5);
    bar->Heal(5);  // a change restarts the wait
    runtime->StepSeconds(1.5);
    EXPECT_TRUE(bar->IsShown());
    // 3 s after the damage the bar was still up, because the wait counts from the heal. Now 2.5 s
    // have passed since the heal, which is more than the default delay.
    runtime->StepSeconds(1.0);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_FALSE(group->Visible);
}

TEST_F(HealthbarTest, NoDelayKeepsItShownUntilTheDeath) {
    // Zero means no automatic hiding, not hiding at once.
    bar->autoHideDelay = 0.0f;
    bar->Damage(10);
    runtime->StepSeconds(10.0);
    EXPECT_TRUE(bar->IsShown());

    healthy->TakeDamage(100);  // the Healthy's own bar is unset; this one watches its death
    // Death hides the bar after a short wait of its own: it is still up after 0.3 s and gone by
    // 0.6 s.
    runtime->StepSeconds(0.3);
    EXPECT_TRUE(bar->IsShown());
    runtime->StepSeconds(0.3);
    EXPECT_FALSE(bar->IsShown());
}

TEST_F(HealthbarTest, DeathCutsThePendingHideShort) {
    bar->Damage(10);
    healthy->TakeDamage(100);
    // Too short for the usual delay, which is still running 1.5 s after a change, so it is the
    // death that hides the bar here.
    runtime->StepSeconds(0.6);
    EXPECT_FALSE(bar->IsShown());
}

TEST_F(HealthbarTest, BarWithoutHealthShowsEmpty) {
    // With a maximum of 0 there is nothing to divide by: the percentage is held at 0, and healing
    // does not raise it.
    bar->Initialize(healthy, 0, 0);
    bar->Heal(5);
    EXPECT_FLOAT_EQ(bar->CurPercent(), 0.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

}  // namespace
