/*
 * Checks what happens to a carried item from its lift to a later load of its level: the credit to
 * its resource value, the state kept in Settings, the hand-over to the swarm and the switching of
 * its area. SetUp builds one scene, and Reload swaps it for a new one, so what a test finds
 * afterwards came through Settings or the resource value, which both outlive the scene. Each Build
 * replaces leader, crumb and area, and the lookups of swarm and inventory go through leader, so
 * they follow it.
 */
#include "game/items/Carryable.h"

#include "engine/storage/Settings.h"
#include "game/LevelContext.h"
#include "game/items/InteractableArea.h"

#include "tests/game/items/CarryingFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::GameObject;

// One level: the items pool, a leader with `ants` followers, and a crumb with the area whose
// completion starts its carry. Reload throws the level away and builds it again, as a new load of
// the same scene does; stored settings survive it.
class CarryableTest : public itemstests::CarryingFixture {
protected:
    ScriptableFloat* crumbs = Value("crumbs", 0.0f);
    // Takes the flag of each change of crumbs in order, so a test can tell the hidden credit from
    // visible changes and count it.
    std::vector<bool> hiddenChanges;
    GameObject* leader = nullptr;
    Carryable* crumb = nullptr;
    InteractableArea* area = nullptr;

    void SetUp() override {
        crumbs->OnChange.AddListener([this](bool hidden) { hiddenChanges.push_back(hidden); });
        LevelContext::SetCurrentLevelNumber(3);
        Build(2, "Crumb");
    }

    void Build(int ants, const std::string& id) {
        MakePool({crumbs});
        leader = MakeLeader(ants);
        GameObject* object = Physical("Crumb", {0, 0, 6});
        area = Make("CrumbArea", object->GetTransform())->AddComponent<InteractableArea>();
        crumb = object->AddComponent<Carryable>();
        crumb->id = id;
        crumb->itemType = crumbs;
        crumb->amount = 3;
        crumb->interactableArea = area;
        // Runs only after id and the other fields are set, since a crumb looks up its stored state
        // by id; a stored carry has been resumed by the end of this step.
        runtime->Step();
    }

    void Reload(int level, int ants = 2, const std::string& id = "Crumb") {
        runtime->UnloadScene(runtime->ActiveScene());
        // Set before Build, because the level number is part of the key the new crumb looks up.
        LevelContext::SetCurrentLevelNumber(level);
        Build(ants, id);
    }

    EntourageManager* Swarm() const { return leader->GetComponent<EntourageManager>(); }
    Inventory* Held() const { return leader->GetComponent<Inventory>(); }
};

TEST_F(CarryableTest, TheCarriedStateIsKeptUnderTheLevelNumberAndId) {
    EXPECT_EQ(crumb->CarriedKey(), "3_Crumb_CARRIED");
    // The key is composed anew on each call: going from 3 to 4 changes it for the same crumb,
    // without a reload.
    LevelContext::SetCurrentLevelNumber(4);
    EXPECT_EQ(crumb->CarriedKey(), "4_Crumb_CARRIED");
    crumb->id.clear();
    EXPECT_EQ(crumb->CarriedKey(), "");
}

TEST_F(CarryableTest, CarryingCreditsTheResourceUnseenStoresTheStateAndSwitchesTheAreaOff) {
    for (bool immediate : {true, false}) {
        SCOPED_TRACE(immediate ? "at once" : "gathered and lifted");
        // The second pass finds the 0 stored by the UnCarry that ended the first, so its crumb
        // starts uncarried.
        Reload(3);
        const float before = crumbs->GetValue();
        hiddenChanges.clear();
        crumb->Carry(immediate);
        EXPECT_TRUE(Swarm()->IsCarrying());
        EXPECT_TRUE(crumb->IsCarried());
        EXPECT_FLOAT_EQ(crumbs->GetValue(), before + 3.0f);
        // Listing the value in the inventory is a visible change of 0; the credit itself is hidden.
        ASSERT_FALSE(hiddenChanges.empty());
        EXPECT_TRUE(hiddenChanges.back());
        EXPECT_EQ(std::count(hiddenChanges.begin(), hiddenChanges.end(), true), 1);
        EXPECT_EQ(engine::Settings::GetInt("3_Crumb_CARRIED"), 1);
        EXPECT_FALSE(area->IsActive());
        // Both ways of carrying count as carrying straight away, but the gathered lift needs time
        // before the swarm holds the object.
        runtime->StepSeconds(3.0);
        EXPECT_EQ(Swarm()->GetCarriedObject(), crumb->GetGameObject());
        EXPECT_TRUE(Held()->Contains(crumbs)) << "the swarm shows what it carries";
        crumb->UnCarry();
        // The default of -1 tells a stored 0 from a missing entry: UnCarry overwrites the state
        // and does not delete it.
        EXPECT_EQ(engine::Settings::GetInt("3_Crumb_CARRIED", -1), 0);
    }
}

TEST_F(CarryableTest, WhenTheSwarmRefusesNothingIsCreditedOrStored) {
    // With 0 followers the swarm turns down both kinds of carry.
    Reload(3, 0);
    crumb->Carry(false);
    EXPECT_TRUE(area->IsActive()) << "the lift never started";
    crumb->Carry(true);
    EXPECT_FALSE(area->IsActive()) << "an immediate carry switches the area off whatever the swarm says";
    EXPECT_FALSE(crumb->IsCarried());
    EXPECT_FLOAT_EQ(crumbs->GetValue(), 0.0f);
    EXPECT_FALSE(engine::Settings::HasKey("3_Crumb_CARRIED"));
}

TEST_F(CarryableTest, ACarriedCrumbIsCarriedAgainAtOnceWhenItsLevelIsLoadedAgain) {
    crumb->Carry(true);
    ASSERT_FLOAT_EQ(crumbs->GetValue(), 3.0f);
    hiddenChanges.clear();

    Reload(3);
    EXPECT_TRUE(crumb->IsCarried());
    EXPECT_EQ(Swarm()->GetCarriedObject(), crumb->GetGameObject()) << "straight onto the swarm";
    EXPECT_FLOAT_EQ(crumbs->GetValue(), 3.0f) << "not credited twice";
    EXPECT_FALSE(area->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Held()->Contains(crumbs));

    // The state was stored under 3_Crumb_CARRIED, while this crumb asks for 4_Crumb_CARRIED and
    // finds nothing.
    Reload(4);
    EXPECT_FALSE(crumb->IsCarried()) << "another level, another crumb";
    EXPECT_FALSE(Swarm()->IsCarrying());
    EXPECT_TRUE(area->GetGameObject()->ActiveSelf());
}

TEST_F(CarryableTest, ACrumbWithoutIdIsReportedKeptNowhereAndStillCarried) {
    Reload(3, 2, "");
    EXPECT_TRUE(log.Contains("No ID was set for this carryable."));
    crumb->Carry(true);
    EXPECT_TRUE(crumb->IsCarried());
    EXPECT_FLOAT_EQ(crumbs->GetValue(), 3.0f);
    EXPECT_FALSE(engine::Settings::HasKey("3__CARRIED"));
    Reload(3, 2, "");
    EXPECT_FALSE(crumb->IsCarried());
    EXPECT_FALSE(Swarm()->IsCarrying());
}

TEST_F(CarryableTest, ABossCreditsWhatItSaysAndDisplayingListsTheResource) {
    // The given 5 is credited in place of the crumb's own amount of 3.
    crumb->Carry(5, false);
    EXPECT_FLOAT_EQ(crumbs->GetValue(), 5.0f);
    EXPECT_EQ(crumb->GetResource(), crumbs);
    EXPECT_FALSE(Held()->Contains(crumbs)) << "shown once the swarm holds it";
    runtime->StepSeconds(3.0);
    EXPECT_TRUE(Held()->Contains(crumbs));

    // Takes the resource off the inventory's list, so that DisplayInInventory has something to
    // add. It must list without crediting, hence the 0 expected at the end.
    crumbs->Set(0.0f, true);
    Held()->Consume(crumbs, 0.0f, false);
    ASSERT_FALSE(Held()->Contains(crumbs));
    crumb->DisplayInInventory();
    EXPECT_TRUE(Held()->Contains(crumbs));
    EXPECT_FLOAT_EQ(crumbs->GetValue(), 0.0f);
}

}  // namespace
