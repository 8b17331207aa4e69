/*
 * Follows items from an Inventory to the rows of an InventoryUI and to the visibility of its
 * panel. The fixture puts a pool in place, and MakeList wires a list to an inventory or leaves it
 * to find one. Tests then change the inventory and compare the rows as "id=text" through Shown.
 * New rows need a frame before their text can be read, whereas removals show at once.
 */
#include "game/items/InventoryUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/items/Inventory.h"
#include "values/FloatChange.h"
#include "values/displays/ScriptableFloatUIText.h"

#include "tests/game/items/ItemsFixture.h"

#include <string>
#include <vector>

namespace {

class InventoryUITest : public itemstests::ItemsFixture {
protected:
    ScriptableFloat* crumbs = Value("crumbs", 0);
    ScriptableFloat* seeds = Value("seeds", 0);

    // The pool comes first so that inventories can initialise as soon as they are added.
    void SetUp() override { MakePool({crumbs, seeds}); }

    // A row template: a text display with its label, kept as a prototype under an inactive holder.
    ScriptableFloatUIText* MakeRowTemplate() {
        engine::GameObject* holder = Make("Templates");
        holder->SetActive(false);
        engine::GameObject* row = Make("Row", holder->GetTransform());
        auto* label = Make("Amount", row->GetTransform())->AddComponent<engine::Text>();
        auto* display = row->AddComponent<ScriptableFloatUIText>();
        display->amountTXT = label;
        display->displayAsCompact = false;
        return display;
    }

    InventoryUI* MakeList(Inventory* listed) {
        engine::GameObject* object = Make("Bag");
        // Kept inactive while the fields are filled in, so that the component does not wake before
        // it has its inventory, template and panel.
        object->SetActive(false);
        panel = Make("Items", object->GetTransform());
        panel->SetActive(false);
        auto* list = object->AddComponent<InventoryUI>();
        list->inventory = listed;
        list->itemTemplate = MakeRowTemplate();
        list->panelUI = panel;
        object->SetActive(true);
        return list;
    }

    static std::vector<std::string> Shown(const InventoryUI& list) {
        std::vector<std::string> shown;
        for (const auto& row : list.Items()) shown.push_back(row->GetScriptableFloat()->id + "=" + row->amountTXT->text);
        return shown;
    }

    // Set by MakeList and null until then, so a test must build its list before reading it.
    engine::GameObject* panel = nullptr;
};

TEST_F(InventoryUITest, ThePanelShowsWithTheFirstRowAndHidesWithTheLast) {
    auto* inventory = Make("Leader")->AddComponent<Inventory>();
    InventoryUI* list = MakeList(inventory);
    runtime->Step();
    EXPECT_FALSE(panel->ActiveSelf());

    inventory->Add(crumbs, 3);
    inventory->Add(seeds, 1);
    // Gives the new rows a frame to write their amounts into their labels.
    runtime->Step();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(Shown(*list), (std::vector<std::string>{"crumbs=3", "seeds=1"}));

    // Removing a value that has no row must leave the others alone.
    list->RemoveItem(Value("stone", 0));  // a value without a row
    EXPECT_EQ(list->Items().size(), 2u);

    // Using up all 3 crumbs unlists them, which removes their row without waiting for a frame. The
    // panel stays until the seeds row goes too.
    inventory->Consume(crumbs, 3, true);
    EXPECT_EQ(Shown(*list), (std::vector<std::string>{"seeds=1"}));
    inventory->Consume(seeds, 1, true);
    EXPECT_TRUE(list->Items().empty());
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(InventoryUITest, WithoutAnInventoryItListsTheScenesAndWhatItHeldBeforeItLooked) {
    auto* inventory = Make("Leader")->AddComponent<Inventory>();
    inventory->Add(seeds, 2);
    InventoryUI* list = MakeList(nullptr);
    runtime->StepFrames(2);  // the list looks when it first runs; its new row shows a frame later
    EXPECT_EQ(list->inventory.Get(), inventory);
    EXPECT_EQ(Shown(*list), (std::vector<std::string>{"seeds=2"})) << "held before the list first ran";

    // Switched off while the swarm used up its seeds and found crumbs: on again, it catches up once.
    list->GetGameObject()->SetActive(false);
    // These events are raised while the list is switched off, so the right rows afterwards prove
    // that it compares itself with the inventory on being enabled.
    inventory->Consume(seeds, 2, true);
    inventory->Add(crumbs, 4);
    list->GetGameObject()->SetActive(true);
    runtime->StepFrames(2);
    EXPECT_EQ(Shown(*list), (std::vector<std::string>{"crumbs=4"}));
    // Nothing changed in between, so catching up again must recognise the crumbs row it already
    // has.
    list->GetGameObject()->SetActive(false);
    list->GetGameObject()->SetActive(true);
    EXPECT_EQ(list->Items().size(), 1u) << "no second row for the same value";
}

}  // namespace
