/*
 * Exercises the lists an Inventory keeps: the pool's values, the values it carries, and the values
 * shown just because a nearby area needs them. Amounts live in the ScriptableFloat objects
 * themselves, so tests check both the amount and whether the value is listed. The journal records
 * ItemAdded as "+id" and ItemRemoved as "-id" in the order they are raised, which shows when a
 * list change is announced. An inventory reads the ItemsPool as it wakes, so most tests make the
 * pool first.
 */
#include "game/items/Inventory.h"

#include "engine/core/GameObject.h"
#include "game/LevelContext.h"
#include "values/FloatChange.h"

#include "tests/game/items/ItemsFixture.h"

#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

class InventoryTest : public itemstests::ItemsFixture {
protected:
    // With these starting amounts a new inventory over all three values carries gold and stone but
    // not wood.
    ScriptableFloat* gold = Value("gold", 5);
    ScriptableFloat* wood = Value("wood", 0);
    ScriptableFloat* stone = Value("stone", 2);
    Journal journal;

    Inventory* MakeInventory() {
        auto* inventory = Make("Leader")->AddComponent<Inventory>();
        // The listeners are attached after the component has been added, so whatever it lists
        // while waking stays out of the journal.
        Watch(*inventory);
        return inventory;
    }

    void Watch(Inventory& inventory) {
        inventory.ItemAdded.AddListener(
            [this](ScriptableFloat* const& value) { journal.push_back("+" + value->id); });
        inventory.ItemRemoved.AddListener(
            [this](ScriptableFloat* const& value) { journal.push_back("-" + value->id); });
    }

    static std::vector<std::string> Ids(const std::vector<engine::Ref<ScriptableFloat>>& list) {
        std::vector<std::string> ids;
        for (const auto& value : list) ids.push_back(value->id);
        return ids;
    }
};

TEST_F(InventoryTest, ItListsThePoolsValuesAboveZeroOnce) {
    MakePool({gold, wood, stone});
    Inventory* inventory = MakeInventory();

    EXPECT_TRUE(inventory->IsInitialized());
    EXPECT_EQ(Ids(inventory->GetPoolItems()), (std::vector<std::string>{"gold", "wood", "stone"}));
    EXPECT_EQ(Ids(inventory->GetCarriedItems()), (std::vector<std::string>{"gold", "stone"}));
    EXPECT_EQ(gold->GetValue(), 5.0f) << "listing changes no amount";

    // Wood is now above zero, yet a second Initialize must not scan the pool again: wood stays
    // unlisted and no event is raised.
    wood->Set(4, false);
    inventory->Initialize();
    EXPECT_EQ(Ids(inventory->GetCarriedItems()), (std::vector<std::string>{"gold", "stone"}));
    EXPECT_TRUE(journal.empty());
}

TEST_F(InventoryTest, WithoutAPoolYetItIsBuiltWhenItFirstRuns) {
    Inventory* inventory = MakeInventory();
    EXPECT_FALSE(inventory->IsInitialized());
    EXPECT_TRUE(log.Contains("there is no ItemsPool"));

    MakePool({gold, wood});
    // The first frame retries the set-up that failed on waking. The listeners are attached by now,
    // so gold is journalled; wood at zero is not listed.
    runtime->Step();
    EXPECT_TRUE(inventory->IsInitialized());
    EXPECT_EQ(journal, (Journal{"+gold"}));
}

TEST_F(InventoryTest, AddListsANewValueOnceInOrderOfFirstAddition) {
    MakePool({gold, wood, stone});
    Inventory* inventory = MakeInventory();
    ScriptableFloat* berries = Value("berries", 0);

    // Adding nothing and then 3 may announce wood just once, whichever of the two calls lists it.
    inventory->Add(wood, 0);
    EXPECT_EQ(wood->GetValue(), 0.0f);
    inventory->Add(wood, 3);
    inventory->Add(berries, 2);  // a kind the pool does not know is still held
    // Gold is already carried, so its amount goes from 5 to 6 without another event.
    inventory->Add(gold, 1);
    // A null value is ignored, leaving no journal entry and no list entry.
    inventory->Add(nullptr, 1);

    EXPECT_EQ(journal, (Journal{"+wood", "+berries"}));
    EXPECT_EQ(Ids(inventory->GetCarriedItems()),
              (std::vector<std::string>{"gold", "stone", "wood", "berries"}));
    EXPECT_EQ(wood->GetValue(), 3.0f);
    EXPECT_EQ(gold->GetValue(), 6.0f);
    EXPECT_TRUE(inventory->Contains(berries));
    EXPECT_FALSE(inventory->Contains(nullptr));
}

TEST_F(InventoryTest, AValueSharingAnIdWithAListedOneAddsToTheListedOne) {
    MakePool({gold});
    Inventory* inventory = MakeInventory();
    // A second object with the same id. Listed values are matched by id and not by address, so the
    // 2 goes to the listed gold (5 + 2 = 7) and this object keeps its 5. ItemAdded is still raised
    // for it, unlike when the listed object itself is added.
    ScriptableFloat* goldAgain = Value("gold", 5);

    inventory->Add(goldAgain, 2);
    EXPECT_EQ(journal, (Journal{"+gold"}));
    EXPECT_EQ(gold->GetValue(), 7.0f);
    EXPECT_EQ(goldAgain->GetValue(), 5.0f);
}

// One row of the Consume table: the value is set to `start`, `amount` is taken, and `expected` and
// `stillListed` describe the result. With `requireExactValue` a consume larger than the holding is
// refused instead of emptying it.
struct ConsumeCase {
    const char* name;
    float start;
    float amount;
    bool requireExactValue;
    float expected;
    bool stillListed;
};

TEST_F(InventoryTest, ConsumeTakesFromAHeldValueAndUnlistsItAtZero) {
    const ConsumeCase cases[] = {
        {"part of it", 5, 2, true, 3, true},
        {"exactly all of it", 5, 5, true, 0, false},
        {"more than held, exact: refused", 5, 8, true, 5, true},
        {"more than held, loose: down to zero", 5, 8, false, 0, false},
        {"a refused consume of a value at zero still unlists it", 0, 1, true, 0, false},
    };
    // An empty pool lets each inventory initialise without carrying anything, so the value under
    // test is the one thing it holds.
    MakePool({});
    for (const ConsumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as a unique id. Starting at 1 lets the Add of 0 below list the
        // value without changing its amount.
        ScriptableFloat* value = Value(c.name, 1);
        Inventory* inventory = MakeInventory();
        inventory->Add(value, 0);
        // Set after listing, because the last case needs a value that is listed while its amount
        // is zero. Clearing the journal then drops the "+" entry from the set-up.
        value->Set(c.start, false);
        journal.clear();

        // Taking 8 from 5 leaves 5 when exact and 0 when loose. Unlisting depends on the amount
        // being zero afterwards, not on whether the consume succeeded.
        inventory->Consume(value, c.amount, c.requireExactValue);
        EXPECT_EQ(value->GetValue(), c.expected);
        EXPECT_EQ(inventory->Contains(value), c.stillListed);
        EXPECT_EQ(journal, c.stillListed ? Journal{} : Journal{"-" + value->id});
    }
}

TEST_F(InventoryTest, ConsumingAValueThatIsNotHeldDoesNothing) {
    MakePool({gold, wood});
    Inventory* inventory = MakeInventory();
    // Raised behind the inventory's back: wood has 4 but is not listed, so Consume must leave it
    // untouched.
    wood->Set(4, false);

    inventory->Consume(wood, 2, false);
    inventory->Consume(nullptr, 2, false);
    EXPECT_EQ(wood->GetValue(), 4.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(InventoryTest, AnAreaShowsTheNeededValuesTheSwarmHoldsNoneOf) {
    MakePool({gold, wood, stone});
    Inventory* inventory = MakeInventory();
    ScriptableFloat* clay = Value("clay", 0);
    // Covers each way a need is filtered: gold is carried and skipped, the second wood is a
    // duplicate, and null is ignored. Clay is shown even though the pool has no entry for it.
    const std::vector<FloatChange> needs = {{wood, 3}, {gold, 2}, {clay, 1}, {wood, 1}, {nullptr, 1}};

    inventory->AddDisplay(needs);
    inventory->AddDisplay(needs);  // standing at a second area that needs the same
    EXPECT_EQ(journal, (Journal{"+wood", "+clay"}));
    EXPECT_EQ(Ids(inventory->GetDisplayItems()), (std::vector<std::string>{"wood", "clay"}));
    EXPECT_FALSE(inventory->Contains(wood)) << "shown, not held";

    inventory->RemoveDisplay();
    EXPECT_EQ(journal, (Journal{"+wood", "+clay", "-wood", "-clay"}));
    EXPECT_TRUE(inventory->GetDisplayItems().empty());
    EXPECT_EQ(Ids(inventory->GetCarriedItems()), (std::vector<std::string>{"gold", "stone"}));
}

TEST_F(InventoryTest, AShownValueThatIsGainedAtTheAreaStaysListedAfterLeaving) {
    MakePool({gold, wood});
    Inventory* inventory = MakeInventory();
    inventory->AddDisplay({{wood, 3}});

    // Gaining a shown value moves it from the display list to the carried list. No second
    // ItemAdded follows, and RemoveDisplay no longer finds it to remove.
    inventory->Add(wood, 2);
    EXPECT_EQ(journal, (Journal{"+wood"})) << "one row, listed once";
    EXPECT_TRUE(inventory->Contains(wood));
    EXPECT_TRUE(inventory->GetDisplayItems().empty());

    inventory->RemoveDisplay();
    EXPECT_EQ(journal, (Journal{"+wood"}));
    EXPECT_TRUE(inventory->Contains(wood));
}

TEST_F(InventoryTest, LevelCompletionResetsHeldValuesHiddenAndKeepsThemListed) {
    MakePool({gold, wood, stone});
    Inventory* inventory = MakeInventory();
    // Not watched, so its events stay out of the journal. It opts out of the reset and is the sole
    // holder of wood, which therefore keeps its 4.
    Inventory* keeper = Make("Keeper")->AddComponent<Inventory>();
    keeper->resetOnLevelComplete = false;
    keeper->Add(wood, 4);
    std::vector<bool> goldChanges;
    // Records the flag passed with each change; a single `true` proves that gold was reset once,
    // and as a hidden change.
    gold->OnChange.AddListener([&goldChanges](const bool& hidden) { goldChanges.push_back(hidden); });
    journal.clear();

    LevelContext::OnLevelCompleted.Invoke(3);

    EXPECT_EQ(gold->GetValue(), 0.0f);
    EXPECT_EQ(stone->GetValue(), 0.0f);
    EXPECT_EQ(wood->GetValue(), 4.0f) << "held only by the inventory that keeps its values";
    EXPECT_EQ(goldChanges, (std::vector<bool>{true}));
    EXPECT_EQ(Ids(inventory->GetCarriedItems()), (std::vector<std::string>{"gold", "stone"}));
    EXPECT_TRUE(journal.empty()) << "nothing is unlisted";

    // A destroyed inventory no longer listens.
    gold->Set(2, false);
    // The remaining keeper does not reset, so gold could fall from 2 to 0 only if the destroyed
    // inventory were still subscribed to the static event. The step lets the destruction finish
    // first.
    runtime->Destroy(inventory->GetGameObject());
    runtime->Step();
    LevelContext::OnLevelCompleted.Invoke(4);
    EXPECT_EQ(gold->GetValue(), 2.0f);
}

}  // namespace
