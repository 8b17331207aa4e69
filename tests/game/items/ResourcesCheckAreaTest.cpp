/*
 * Tests an area that compares an entrant's resources with a list of requirements, then either
 * passes or shows the missing kinds in the entrant's inventory display. The fixture builds the
 * pool, the leader and the area, and steps once so the area has started before a test begins.
 * `Enter` and `Leave` call the trigger handlers directly, so positions and physics contacts play
 * no part. Outcomes are read from the pass counter, the display rows and the colour of the
 * marking.
 */
#include "game/items/ResourcesCheckArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/items/Inventory.h"
#include "values/FloatChange.h"

#include "tests/game/items/ItemsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;

const Color kPassed{136.0f / 255.0f, 1.0f, 140.0f / 255.0f, 1.0f};
const Color kFailed{1.0f, 140.0f / 255.0f, 136.0f / 255.0f, 1.0f};

// A check area asking for 5 leaves and 3 stones, with a coloured marking, and a leader on the
// area's layer with an inventory.
class CheckAreaTest : public itemstests::ItemsFixture {
protected:
    // The start is short on both counts, in different ways: 2 of 5 leaves, and none of the 3
    // stones. The first failed check depends on that difference.
    ScriptableFloat* leaf = Value("Leaf", 2.0f);
    ScriptableFloat* stone = Value("Stone", 0.0f);
    ItemsPool* pool = MakePool({leaf, stone});
    GameObject* leader = MakeLeader();
    Inventory* inventory = leader->GetComponent<Inventory>();
    engine::Collider* leaderCollider = leader->GetComponent<engine::Collider>();
    GameObject* object = Make("Gate");
    engine::SpriteRenderer* marking =
        Make("Marking", object->GetTransform())->AddComponent<engine::SpriteRenderer>();
    // Must come after the values, `object` and `marking`, all of which `MakeArea` reads. `passes`
    // may follow, since the listener touches it only when the event fires.
    ResourcesCheckArea* area = MakeArea();
    int passes = 0;

    GameObject* MakeLeader() {
        GameObject* made = Make("Leader");
        made->SetLayer(3);
        made->AddComponent<engine::BoxCollider>();
        made->AddComponent<Inventory>();
        return made;
    }

    ResourcesCheckArea* MakeArea() {
        auto* made = object->AddComponent<ResourcesCheckArea>();
        made->requiredItems = {FloatChange(leaf, 5), FloatChange(stone, 3)};
        made->standingAreaSRs = {marking};
        made->OnCheckPassed.AddListener([this] { ++passes; });
        return made;
    }

    // In and out through the area's trigger moments, letting the colour animations finish.
    void Enter() {
        area->OnTriggerEnter(*leaderCollider);
        runtime->StepSeconds(1.0);
    }
    void Leave() {
        area->OnTriggerExit(*leaderCollider);
        runtime->StepSeconds(0.5);
    }

    static std::vector<std::string> Ids(const std::vector<engine::Ref<ScriptableFloat>>& list) {
        std::vector<std::string> ids;
        for (const auto& value : list) ids.push_back(value->id);
        return ids;
    }

    void SetUp() override { runtime->Step(); }
};

TEST_F(CheckAreaTest, StartUpShowsTheRequirementsWithoutAmounts) {
    // Made after the step in `SetUp`, so its start-up is still to come and the listener below is
    // in place to hear it.
    auto* fresh = Make("Other")->AddComponent<ResourcesCheckArea>();
    fresh->requiredItems = {FloatChange(leaf, 1)};
    std::vector<InteractableAreaInfo> shown;
    fresh->UpdateVisuals.AddListener([&shown](const InteractableAreaInfo& info) { shown.push_back(info); });
    runtime->Step();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].items.size(), 1u);
    EXPECT_FALSE(shown[0].amounts.has_value());
    EXPECT_FALSE(shown[0].reInit);
}

TEST_F(CheckAreaTest, AFailedCheckShowsRowsForWhatIsMissingAndTurnsToTheFailedColour) {
    Enter();
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(Ids(inventory->GetDisplayItems()), std::vector<std::string>{"Stone"})
        << "leaves are held, only short; stones are not held at all";
    EXPECT_EQ(area->insideColor, kFailed);
    EXPECT_EQ(marking->color, kFailed) << "the colour chosen on entry is the one the area turns to";
    Leave();
    EXPECT_TRUE(inventory->GetDisplayItems().empty());
}

TEST_F(CheckAreaTest, EveryEntryChecksAgainAndPassesOnceTheAmountsAreHeld) {
    Enter();
    Leave();
    // Sets exactly the required amounts, so the pass also shows that the comparison includes
    // equality.
    leaf->Set(5, false);
    stone->Set(3, false);
    Enter();
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(marking->color, kPassed);
    EXPECT_TRUE(inventory->GetDisplayItems().empty());
    Leave();
    // No value is changed between these two entries, so a second pass also shows that checking
    // takes nothing away.
    Enter();
    EXPECT_EQ(passes, 2) << "without passOnlyOnce every entry passes";
    // Drops below the 3 required while the leader is still inside; the effect is looked for only
    // at the next entry.
    stone->Set(2, false);
    Leave();
    Enter();
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(marking->color, kFailed);
}

TEST_F(CheckAreaTest, PassingOnlyOnceLeavesLaterEntriesAndTheRowsAlone) {
    area->passOnlyOnce = true;
    leaf->Set(5, false);
    stone->Set(3, false);
    Enter();
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(area->IsSleeping());
    Leave();
    // Rows shown by someone else stay: the sleeping area does not clear them on leaving.
    stone->Set(0, false);
    // The stone is at 0 and the row is added by hand, so a check on entry or a clean-up on leaving
    // would be visible in the list.
    inventory->AddDisplay({FloatChange(stone, 1)});
    Enter();
    Leave();
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(Ids(inventory->GetDisplayItems()), std::vector<std::string>{"Stone"});
    EXPECT_EQ(area->insideColor, kPassed) << "no further check picks another colour";
}

TEST_F(CheckAreaTest, AnEntrantWithoutAnInventoryNeitherShowsRowsNorMakesTheAreaForgetTheLeader) {
    GameObject* ant = Make("Ant");
    ant->SetLayer(3);
    auto* antCollider = ant->AddComponent<engine::BoxCollider>();
    Enter();
    // The ant shares layer 3 with the leader, so the layer cannot be what tells them apart; the
    // lack of an inventory is. It enters while the leader is still inside.
    area->OnTriggerEnter(*antCollider);
    EXPECT_EQ(area->GetInventory(), inventory);
    Leave();
    EXPECT_TRUE(inventory->GetDisplayItems().empty()) << "the leader's leaving still clears its rows";
}

}  // namespace
