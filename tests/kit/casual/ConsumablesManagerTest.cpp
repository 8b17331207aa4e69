/*
 * These tests drive a registry of consumables whose amounts live in the stored settings and are
 * shown on an on-screen bar. SetUp builds the canvas, the bar and a pool with one icon, fills the
 * manager while its object is inactive, and activates it last, so it wakes with a complete list.
 * The tests then change amounts through the manager and compare three places: the value it
 * returns, the stored setting and the bar's text. The animated case also steps the runtime,
 * because there the bar lags behind the stored amount.
 */
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/casual/consumables/ConsumablesManager.h"
#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace VEzidudEdevIro;

// A registry of coins with its bar and one pooled icon on a screen canvas.
class ConsumablesManagerTest : public testsupport::RuntimeTest {
protected:
    // The record holds a pointer to this field, so a test can still change the coin's settings
    // after SetUp and the manager sees it.
    ConsumableData coins;
    ConsumablesManager* manager = nullptr;
    ConsumableBar* bar = nullptr;

    void SetUp() override {
        coins.ID = "coins";
        coins.StartingValue = 10;
        engine::GameObject* canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* barObject = Make("Bar", canvas->GetTransform());
        engine::RectTransform::Require(*barObject)->SetAnchoredPosition({0, 800});
        bar = barObject->AddComponent<ConsumableBar>();
        bar->amountTXT = Make("Amount", barObject->GetTransform())->AddComponent<engine::Text>();
        bar->iconRT = engine::RectTransform::Require(*Make("Icon", barObject->GetTransform()));
        engine::GameObject* units = Make("Units", canvas->GetTransform());
        engine::GameObject* unit = Make("Unit", units->GetTransform());
        unit->AddComponent<engine::Image>();

        engine::GameObject* host = Make("Consumables");
        // Adding a component to an active object would wake it at once, before it has any
        // consumables to register.
        host->SetActive(false);
        manager = host->AddComponent<ConsumablesManager>();
        Consumable record;
        record.Data = &coins;
        record.Bar = bar;
        record.AnimationUnitsPool.pool = {engine::RectTransform::Require(*unit)};
        record.AnimationUnitsPool.poolHolder = units->GetTransform();
        manager->consumables.push_back(record);
        // This wakes the manager with its list filled. The first test finds "10" on the bar
        // without stepping a frame.
        host->SetActive(true);
    }
};

TEST_F(ConsumablesManagerTest, AmountsLiveInStoredSettingsAndUnknownIdsAreRefused) {
    EXPECT_FLOAT_EQ(manager->GetConsumableUnits("coins"), 10) << "nothing stored: the starting value";
    EXPECT_EQ(bar->AmountTXT()->GetText(), "10");
    manager->AddUnits("coins", 5, nullptr, true, false);
    // The key is built around the consumable's ID, so renaming either part would lose track of
    // amounts already saved.
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("CONSUMABLE_coins_UNITS"), 15);
    EXPECT_EQ(bar->AmountTXT()->GetText(), "15");

    // Taking exactly what is left is allowed: 15 - 15 leaves 0, and only the next unit is refused.
    EXPECT_TRUE(manager->DeductUnits("coins", 15, false, false));
    EXPECT_FALSE(manager->DeductUnits("coins", 1, false, false)) << "short: refused whole";
    EXPECT_FLOAT_EQ(manager->GetConsumableUnits("coins"), 0);

    manager->AddUnits("coins", 7, nullptr, true, true);
    EXPECT_EQ(bar->AmountTXT()->GetText(), "0") << "a hidden change leaves the bar";

    // An unknown id reads as -1, which keeps it apart from a known consumable that has run down to
    // 0.
    EXPECT_FLOAT_EQ(manager->GetConsumableUnits("gems"), -1);
    EXPECT_FALSE(manager->DeductUnits("gems", 1, false, false));
    EXPECT_TRUE(log.Contains("There's no consumable with the given id (gems)"));
}

TEST_F(ConsumablesManagerTest, ACappedGainStopsAtTheMaximumAndASetIgnoresIt) {
    coins.IsCapped = true;
    coins.MaximumAmount = 500;
    manager->SetConsumableUnits("coins", 480, false);
    // 480 + 50 would be 530, so the gain is cut to the maximum of 500.
    manager->AddUnits("coins", 50, nullptr, true, false);
    EXPECT_FLOAT_EQ(manager->GetConsumableUnits("coins"), 500);
    manager->SetConsumableUnits("coins", 900, false);
    EXPECT_FLOAT_EQ(manager->GetConsumableUnits("coins"), 900);
}

TEST_F(ConsumablesManagerTest, TheVisualUnitsFollowTheGain) {
    ConsumableIncreaseAnimationData data;
    struct Case {
        // At the default rate 250 coins give 25 icons, one for every ten. Gains of 5 and 0 still
        // show one icon, 1000 coins would give 100 but are held to 8, and a maximum of 0 means no
        // limit.
        float added;
        int maximum, units;
    } cases[] = {{250, 0, 25}, {5, 0, 1}, {0, 0, 1}, {1000, 8, 8}};
    for (const Case& c : cases) {
        data.MaximumVisualUnits = c.maximum;
        EXPECT_EQ(ConsumableIncreaseAnimation::VisualUnitsFor(data, c.added), c.units) << c.added;
    }
}

TEST_F(ConsumablesManagerTest, AnAnimatedGainCountsTheBarUpAfterTheIconsReachIt) {
    ConsumableIncreaseAnimationData data;
    data.VisualsPer100Units = 100;  // ten icons for ten coins
    manager->AddUnits("coins", 10, &data, false, false);
    EXPECT_FLOAT_EQ(manager->GetConsumableUnits("coins"), 20) << "stored at once";
    EXPECT_EQ(bar->AmountTXT()->GetText(), "10");
    // Ten icons: the first reaches the bar 0.75 + 0.5 s after the launch, the count lasts
    // 0.07 × 9 + 0.25 s.
    runtime->StepSeconds(1.15);
    // At 1.15 s the first icon is still 0.1 s away from the bar, so counting has not begun.
    EXPECT_EQ(bar->AmountTXT()->GetText(), "10");
    runtime->StepSeconds(1.2);
    // The count ends at about 1.25 + 0.88 = 2.13 s, and 2.35 s have now passed.
    EXPECT_EQ(bar->AmountTXT()->GetText(), "20");
    // The record is read from the manager's own list, because SetUp pushed a copy of its local
    // one.
    EXPECT_FALSE(manager->consumables[0].Animator->IncreaseAnimation().IsUnitAnimationPlaying());
    EXPECT_TRUE(manager->consumables[0].AnimationUnitsPool.takenUnits.empty()) << "icons back in the pool";
}

TEST_F(ConsumablesManagerTest, ASecondRegistryStaysInert) {
    // The object is active, so the second manager wakes right here and finds the instance already
    // taken.
    auto* second = Make("Second")->AddComponent<ConsumablesManager>();
    EXPECT_EQ(ConsumablesManager::Instance.Get(), manager);
    EXPECT_FALSE(second->IsRegistered());
}

}  // namespace
