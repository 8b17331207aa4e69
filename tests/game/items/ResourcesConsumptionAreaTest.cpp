/*
 * Exercises an area that takes resources in timed batches until a list of requirements is met,
 * then goes up a level. A test builds the area, steps once so that it starts and reads its stored
 * state, invokes `OnAreaEntered` by hand and lets game time run. A batch lowers the resource value
 * and is stored as soon as it is taken, while the received amounts grow only when it lands.
 * `Track`, `Taken` and `Times` observe the taking, `arrivals` the landing. Storage keys join the
 * area's key with the resource's id or the level suffix.
 */
#include "game/items/ResourcesConsumptionArea.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"
#include "game/LevelContext.h"
#include "game/items/Collector.h"
#include "game/items/Inventory.h"
#include "values/FloatChange.h"

#include "tests/game/items/CarryingFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using ItemsList = ResourcesConsumptionArea::ItemsList;

// Resource values, their pool, and a consumption area at (10, 0, 0) with its landing point. The
// leader is made per test: with a collector (batches fly) or with an inventory only (they arrive
// at once).
class ConsumptionAreaTest : public itemstests::CarryingFixture {
protected:
    ScriptableFloat* leaf = Value("Leaf", 0.0f);
    ScriptableFloat* stone = Value("Stone", 0.0f);

    // Records every change of `value`: when, and what it went to.
    void Track(ScriptableFloat* value) {
        // Records the value after the change, so the amount taken has to be worked out later from
        // the value before it. Call this once the starting amount is set, or setting it may be
        // recorded as a change too.
        value->OnChange.AddListener([this, value](bool) {
            tracked.push_back({value, engine::Time::GameTime(), value->GetValue()});
        });
    }
    // What was taken from `value` at each change, in order.
    std::vector<float> Taken(const ScriptableFloat* value, float startedAt) const {
        // Turns successive values into differences. Starting from 40, recorded values of 38 and 36
        // give 2 and 2. `startedAt` must be the amount held when tracking began, or the first
        // entry is wrong.
        std::vector<float> taken;
        float last = startedAt;
        for (const Change& change : tracked) {
            if (change.value != value) continue;
            taken.push_back(last - change.amount);
            last = change.amount;
        }
        return taken;
    }
    // Game time of each change of `value`.
    std::vector<float> Times(const ScriptableFloat* value) const {
        std::vector<float> times;
        for (const Change& change : tracked) {
            if (change.value == value) times.push_back(change.time);
        }
        return times;
    }

    // An inventory holding the values, with no collector: every batch arrives at once.
    GameObject* Holder(float leaves, float stones) {
        // The amounts are set here, before a test calls `Track`, so they do not appear among the
        // recorded changes.
        leaf->Set(leaves, true);
        stone->Set(stones, true);
        MakePool({leaf, stone}, 0);
        GameObject* leader = Make("Leader");
        leader->AddComponent<Inventory>();
        return leader;
    }

    // A leader with a collector and a pool of units to throw.
    GameObject* Thrower(float leaves, float stones) {
        leaf->Set(leaves, true);
        stone->Set(stones, true);
        MakePool({leaf, stone}, 20);
        return MakeLeader(0);
    }

    ResourcesConsumptionArea* MakeArea(const std::vector<std::vector<FloatChange>>& lists,
                                       int maximumLevel = 10, const std::string& id = "Nest") {
        GameObject* object = Make("Area");
        object->GetTransform()->SetPosition({10, 0, 0});
        GameObject* point = Make("Point", object->GetTransform());
        auto* area = object->AddComponent<ResourcesConsumptionArea>();
        // These fields have to be filled in before the next step, when the area starts and looks
        // up its stored level and amounts under a key made from the id.
        area->id = id;
        area->maximumLevel = maximumLevel;
        area->consumingPoint = point->GetTransform();
        for (const std::vector<FloatChange>& items : lists) {
            ItemsList list;
            list.items = items;
            area->requirements.push_back(std::move(list));
        }
        // Keeps a copy of all received amounts at each landing, so `arrivals[i][0]` is the running
        // total of the first requirement after landing i + 1, not the size of that batch.
        area->OnVisuallyConsumedUnit.AddListener(
            [this, area] { arrivals.push_back(area->GetRecievedAmounts()); });
        return area;
    }

    std::vector<std::vector<float>> arrivals;

private:
    struct Change {
        const ScriptableFloat* value;
        float time;
        float amount;
    };
    std::vector<Change> tracked;
};

TEST(ConsumptionBatchSize, FollowsTheTableAndAFifteenthAboveOneHundredFifty) {
    // The upper bounds belong to the smaller batch: 25 gives 1 and 25.5 already gives 2. Above 150
    // the fifteenth is rounded up: 151 / 15 = 10.07 gives 11, 200 / 15 = 13.3 gives 14, and 300 /
    // 15 is exactly 20. For 1e30 the quotient does not fit an int, so the result is held at the
    // largest one.
    const std::pair<float, int> cases[] = {{0, 1},    {1, 1},    {25, 1},   {25.5f, 2}, {50, 2},
                                           {51, 3},   {75, 3},   {76, 5},   {100, 5},   {101, 10},
                                           {150, 10}, {151, 11}, {200, 14}, {300, 20},  {301, 21},
                                           {1e30f, std::numeric_limits<int>::max()}};
    for (const auto& [required, batch] : cases) {
        EXPECT_EQ(ResourcesConsumptionArea::BatchSize(required), batch) << required;
    }
}

TEST_F(ConsumptionAreaTest, ARequirementOfThirtyTakesFifteenSeparateThrowsOfTwo) {
    // Holds 10 leaves more than are required, so stopping at 30 is the area's doing and not a lack
    // of leaves.
    GameObject* leader = Thrower(40, 0);
    auto* area = MakeArea({{FloatChange(leaf, 30)}}, 1);
    runtime->Step();
    Track(leaf);
    area->OnAreaEntered.Invoke(leader);
    ASSERT_TRUE(area->IsConsuming());
    EXPECT_EQ(leader->GetComponent<Collector>()->FlightsInProgress(), 1u) << "the first tick is at once";

    // Fifteen ticks half a second apart end at 14 * 0.5 = 7 s; the rest of the time lets the last
    // throw land.
    runtime->StepSeconds(9.0);
    EXPECT_EQ(Taken(leaf, 40), std::vector<float>(15, 2.0f));
    const std::vector<float> times = Times(leaf);
    // A tick can only fall on a frame, so a gap may run over half a second. The upper bound allows
    // one and a half frames of 1/60 s, the lower one just float error.
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 0.5f - 1e-4f) << "tick " << i;
        EXPECT_LE(times[i] - times[i - 1], 0.5f + 1.5f / 60.0f) << "tick " << i;
    }
    EXPECT_FLOAT_EQ(leaf->GetValue(), 10.0f) << "nothing beyond the requirement";
    ASSERT_EQ(arrivals.size(), 15u) << "one throw per batch";
    for (std::size_t i = 0; i < arrivals.size(); ++i) EXPECT_FLOAT_EQ(arrivals[i][0], 2.0f * (i + 1));
    EXPECT_TRUE(area->IsDone());
    // The maximum is 1, so fulfilling the only list moves the level to 2, and a level above the
    // maximum is what makes the area done.
    EXPECT_EQ(engine::Settings::GetInt("1_consArea_Nest_lvl"), 2);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("1_consArea_Nest_Leaf"), 30.0f)
        << "a done area keeps its amounts";
}

// Batches are the table's size, the remainder at the end, and never more than is held (rounded
// to the nearest, halves to even, and never up past what there is).
TEST_F(ConsumptionAreaTest, BatchesAreCutToTheRemainderAndToWhatIsHeld) {
    struct Case {
        float required;
        float held;
        std::vector<float> taken;
    };
    // A requirement of 200 gives batches of 14. Fourteen of them make 196, which leaves a last
    // batch of 4.
    std::vector<float> twoHundred(14, 14.0f);
    twoHundred.push_back(4.0f);
    // A requirement of 100 means batches of 5, so 3 held are taken in one go. A requirement of 30
    // means batches of 2, so 5 held go as 2, 2 and 1.
    const Case cases[] = {
        {200, 500, twoHundred}, {100, 3, {3}},
        {100, 2.5f, {2}},  // 2.5 rounds to 2; the half left rounds to nothing
        {100, 3.5f, {3}},  // 3.5 rounds to 4, more than there is
        {30, 5, {2, 2, 1}},
    };
    // Each case gets its own value. The listeners from `Track` stay attached for the whole test,
    // and `Taken` separates the cases by value.
    std::vector<ScriptableFloat*> kinds;
    for (const Case& c : cases) kinds.push_back(Value("v" + std::to_string(kinds.size()), c.held));
    MakePool(kinds, 0);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.required);
        // Read before `n` is raised: values are indexed from 0, while the leaders and areas are
        // numbered from 1.
        ScriptableFloat* value = kinds[static_cast<std::size_t>(n)];
        GameObject* leader = Make("Leader" + std::to_string(++n));
        leader->AddComponent<Inventory>();
        auto* area = MakeArea({{FloatChange(value, c.required)}}, 1, "Area" + std::to_string(n));
        runtime->Step();
        Track(value);
        area->OnAreaEntered.Invoke(leader);
        // Enough for the longest case, whose fifteenth tick comes at 7 s.
        runtime->StepSeconds(8.0);
        area->OnAreaLeft.Invoke(leader);
        EXPECT_EQ(Taken(value, c.held), c.taken);
        // With no collector there are no flights, so whatever was taken must already have been
        // received.
        float total = 0;
        for (float t : c.taken) total += t;
        EXPECT_FLOAT_EQ(area->GetRecievedAmounts()[0], total);
    }
}

TEST_F(ConsumptionAreaTest, AHeldAmountBeyondAnyCountIsTakenFromLikeAnyOther) {
    // A stored amount of 1e30 (Crumbs_AMOUNT in a damaged store) once cast a float out of range.
    GameObject* leader = Holder(1e30f, 0);
    auto* area = MakeArea({{FloatChange(leaf, 10)}}, 1);
    runtime->Step();
    area->OnAreaEntered.Invoke(leader);
    runtime->StepSeconds(8.0);
    // Checked on the receiving side, because 1e30 - 1 is still 1e30 as a float and the held value
    // would show no change. Ten batches of 1 end at 4.5 s.
    EXPECT_FLOAT_EQ(area->GetRecievedAmounts()[0], 10.0f);
}

TEST_F(ConsumptionAreaTest, LeavingStopsTheTicksButBatchesInTheAirStillArriveAndAreStored) {
    GameObject* leader = Thrower(40, 0);
    auto* area = MakeArea({{FloatChange(leaf, 30), FloatChange(stone, 5)}});
    auto* inventory = leader->GetComponent<Inventory>();
    runtime->Step();
    area->OnAreaEntered.Invoke(leader);
    ASSERT_EQ(inventory->GetDisplayItems().size(), 1u) << "a row for the stone, of which nothing is held";
    runtime->StepSeconds(1.1);  // ticks at 0, 0.5 and 1.0; no flight has landed yet
    ASSERT_TRUE(arrivals.empty());
    // What has left the inventory is stored at once: a game quit now loses none of it.
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("1_consArea_Nest_Leaf"), 6.0f);
    // The two totals differ while units are in the air: the stored one counts the 3 * 2 leaves
    // taken, the received one only what has landed.
    EXPECT_FLOAT_EQ(area->GetRecievedAmounts()[0], 0.0f);

    area->OnAreaLeft.Invoke(leader);
    EXPECT_FALSE(area->IsConsuming());
    EXPECT_TRUE(inventory->GetDisplayItems().empty());
    EXPECT_EQ(area->GetInventory(), nullptr);
    // Long enough for six more ticks if leaving had not stopped them, and for the three flights to
    // land.
    runtime->StepSeconds(3.0);
    EXPECT_FLOAT_EQ(leaf->GetValue(), 34.0f);
    EXPECT_EQ(arrivals.size(), 3u);
    EXPECT_FLOAT_EQ(area->GetRecievedAmounts()[0], 6.0f);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("1_consArea_Nest_Leaf"), 6.0f);
    // With 6 of 30 leaves and no stones, landing after the leader has left must not raise the
    // level.
    EXPECT_EQ(area->GetLevel(), 1);
}

TEST_F(ConsumptionAreaTest, LevelsBeyondTheListsUseTheLastAndTheAreaHidesPastItsMaximum) {
    // With a maximum of 5, level 1 takes 1 leaf and levels 2 to 5 take 2 each, 9 in all, ending at
    // level 6. A maximum of 0 sets no limit: 1 + 2 * 6 = 13 leaves carry the area through level 7
    // to level 8, where it waits with nothing left to take.
    struct Case {
        int maximumLevel;
        float held;  // exactly what the levels take
        int finalLevel;
        bool done;
    };
    // List 1 takes one leaf in one tick, list 2 two leaves in two.
    const Case cases[] = {{5, 1 + 2 * 4, 6, true}, {0, 1 + 2 * 6, 8, false}};
    MakePool({leaf}, 0);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maximumLevel);
        ++n;
        leaf->Set(c.held, true);
        GameObject* leader = Make("Leader" + std::to_string(n));
        leader->AddComponent<Inventory>();
        const std::string id = "Nest" + std::to_string(n);
        auto* area = MakeArea({{FloatChange(leaf, 1)}, {FloatChange(leaf, 2)}}, c.maximumLevel, id);
        std::vector<std::pair<int, int>> met;  // level and list index of each fulfilment
        // The listeners go on the area's own lists, hence the reference; a copy would not be the
        // one that fires.
        for (ItemsList& list : area->requirements) {
            list.OnFulfilled.AddListener(
                [&met, area] { met.emplace_back(area->GetLevel(), area->GetLevelIndex()); });
        }
        int maxReached = 0;
        area->OnReachedMaxLevel.AddListener([&maxReached] { ++maxReached; });
        runtime->Step();
        area->OnAreaEntered.Invoke(leader);
        runtime->StepSeconds(10.0);

        // A list reports its fulfilment before the level is raised, so the pairs carry the level
        // just finished: (1, 0), then (2, 1) up to the one before `finalLevel`. The index stays at
        // 1 because there is no third list.
        std::vector<std::pair<int, int>> expected{{1, 0}};
        for (int level = 2; level < c.finalLevel; ++level) expected.emplace_back(level, 1);
        EXPECT_EQ(met, expected);
        EXPECT_EQ(area->GetLevel(), c.finalLevel);
        EXPECT_EQ(area->IsDone(), c.done);
        EXPECT_EQ(maxReached, c.done ? 1 : 0);
        EXPECT_FLOAT_EQ(leaf->GetValue(), 0.0f);
        EXPECT_EQ(engine::Settings::GetInt("1_consArea_" + id + "_lvl"), c.finalLevel);
        // Every level up stores zeros for the new list; a done area keeps what its last list got.
        EXPECT_FLOAT_EQ(engine::Settings::GetFloat("1_consArea_" + id + "_Leaf", -1), c.done ? 2.0f : 0.0f);
        // Compares the test for smallness itself with `done`, so it also demands that an
        // unfinished area has not shrunk.
        EXPECT_EQ(area->GetTransform()->LocalScale().x < 0.05f, c.done) << "a done area shrinks away";
        // The area's listeners refer to locals of this pass, so consumption is ended before they
        // go out of scope.
        area->OnAreaLeft.Invoke(leader);
    }
}

TEST_F(ConsumptionAreaTest, AnAreaPastItsMaximumSwitchesItselfOffAtStartUp) {
    // Level 4 against a maximum of 3 is already past the end, and it has to be stored before the
    // step that starts the area.
    engine::Settings::SetInt("1_consArea_Nest_lvl", 4);
    Holder(10, 0);
    auto* area = MakeArea({{FloatChange(leaf, 1)}}, 3);
    int maxReached = 0;
    // Attached before the step, because the event fires during start-up, without anybody entering.
    area->OnReachedMaxLevel.AddListener([&maxReached] { ++maxReached; });
    runtime->Step();
    EXPECT_TRUE(area->IsDone());
    EXPECT_EQ(maxReached, 1);
    EXPECT_FALSE(area->GetGameObject()->ActiveSelf());
}

// A restart resumes mid-level: stored amounts count as taken, and a requirement stored at (or,
// after the list was lowered, above) its amount takes nothing more.
TEST_F(ConsumptionAreaTest, ARestartResumesWithTheStoredAmounts) {
    struct Case {
        const char* name;
        float storedLeaf;
        float storedStone;
        float leafTaken;
        float stoneTaken;
    };
    // What is taken is the requirement less the stored amount, and not below zero. Halfway, that
    // is 30 - 10 = 20 leaves and 4 - 1 = 3 stones; 40 stored leaves against 30 take 0 rather than
    // giving 10 back.
    const Case cases[] = {
        {"leaves met", 30, 0, 0, 4},
        {"leaves above a lowered requirement", 40, 0, 0, 4},
        {"halfway", 10, 1, 20, 3},
        {"everything met: the first tick fulfils the list", 30, 4, 0, 0},
    };
    MakePool({leaf, stone}, 0);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "Nest" + std::to_string(++n);
        engine::Settings::SetFloat("1_consArea_" + id + "_Leaf", c.storedLeaf);
        engine::Settings::SetFloat("1_consArea_" + id + "_Stone", c.storedStone);
        leaf->Set(50, true);
        stone->Set(10, true);
        GameObject* leader = Make("Leader" + std::to_string(n));
        leader->AddComponent<Inventory>();
        auto* area = MakeArea({{FloatChange(leaf, 30), FloatChange(stone, 4)}}, 1, id);
        std::vector<InteractableAreaInfo> shown;
        area->UpdateVisuals.AddListener(
            [&shown](const InteractableAreaInfo& info) { shown.push_back(info); });
        runtime->Step();
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(shown.front().reInit);
        ASSERT_TRUE(shown.front().amounts.has_value());
        // The stored amounts are shown as they are: 40 leaves appear as 40 although only 30 are
        // required.
        EXPECT_EQ(*shown.front().amounts, (std::vector<float>{c.storedLeaf, c.storedStone}));

        area->OnAreaEntered.Invoke(leader);
        runtime->StepSeconds(12.0);
        EXPECT_FLOAT_EQ(50 - leaf->GetValue(), c.leafTaken);
        EXPECT_FLOAT_EQ(10 - stone->GetValue(), c.stoneTaken);
        EXPECT_TRUE(area->IsDone());
        area->OnAreaLeft.Invoke(leader);
    }
}

TEST_F(ConsumptionAreaTest, StoredKeysCarryTheGameLevelUnlessUntied) {
    LevelContext::SetCurrentLevelNumber(2);
    GameObject* leader = Holder(5, 0);
    auto* tied = MakeArea({{FloatChange(leaf, 3)}});
    auto* untied = MakeArea({{FloatChange(leaf, 3)}}, 10, "Hill");
    // Changed after the component is added but before the step in which it starts.
    untied->tieWithLevel = false;
    runtime->Step();
    EXPECT_EQ(tied->AreaKey(), "2_consArea_Nest");
    EXPECT_EQ(untied->AreaKey(), "Hill");

    // No time passes between entering and leaving, so what is stored comes from the tick made on
    // entry itself. A requirement of 3 has batches of 1, hence 1.0 under each key.
    tied->OnAreaEntered.Invoke(leader);
    tied->OnAreaLeft.Invoke(leader);
    untied->OnAreaEntered.Invoke(leader);
    untied->OnAreaLeft.Invoke(leader);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("2_consArea_Nest_Leaf"), 1.0f);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("Hill_Leaf"), 1.0f);
}

TEST_F(ConsumptionAreaTest, AnAreaWithoutAnIdWorksButKeepsNothing) {
    GameObject* leader = Holder(5, 0);
    auto* area = MakeArea({{FloatChange(leaf, 1)}, {FloatChange(leaf, 3)}}, 10, "");
    runtime->Step();
    EXPECT_TRUE(log.Contains("ResourcesConsumptionArea: Id cannot be an empty string!"));
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u) << "a plain line, not an error";
    area->OnAreaEntered.Invoke(leader);
    runtime->StepSeconds(0.1);
    EXPECT_EQ(area->GetLevel(), 2);
    // Takes 1 leaf for the first list and, within the same tenth of a second, 1 for the second: 5
    // - 1 - 1 = 3. A new level does not wait half a second for its first tick.
    EXPECT_FLOAT_EQ(leaf->GetValue(), 3.0f);
    // These are the keys an empty id would produce if it were joined in like any other.
    EXPECT_FALSE(engine::Settings::HasKey("1_consArea__lvl"));
    EXPECT_FALSE(engine::Settings::HasKey("1_consArea__Leaf"));
}

TEST_F(ConsumptionAreaTest, SomebodyWithoutAnInventoryDoesNotTakeTheLeadersPlace) {
    GameObject* leader = Holder(10, 0);
    GameObject* ant = Make("Ant");
    auto* area = MakeArea({{FloatChange(leaf, 10)}});
    runtime->Step();
    area->OnAreaEntered.Invoke(leader);
    area->OnAreaEntered.Invoke(ant);
    area->OnAreaEntered.Invoke(leader);  // a second collider of the leader: still one tick
    EXPECT_EQ(area->GetInventory(), leader->GetComponent<Inventory>());
    runtime->StepSeconds(1.05);
    // The leader's two entries take 1 each, and the ticks at 0.5 and 1.0 s take 1 each, so 10 - 4
    // = 6. Two loops running side by side would have left 4.
    EXPECT_FLOAT_EQ(leaf->GetValue(), 6.0f) << "one tick at each entry, then one every half second";
    area->OnAreaLeft.Invoke(ant);
    EXPECT_TRUE(area->IsConsuming()) << "only the leader's leaving stops it";
    area->OnAreaLeft.Invoke(leader);
    EXPECT_FALSE(area->IsConsuming());
}

}  // namespace
