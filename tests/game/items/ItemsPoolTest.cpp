/*
 * Covers the life of pooled units: requested from an ItemsPool, moved about by their user, then
 * released or lost. The tests look into the entries' free and taken lists to confirm which pool
 * changed. They also cover kinds without an entry, entries without a kind, and the rule that one
 * pool survives as ItemsPool::Instance while a later one removes itself.
 */
#include "game/items/ItemsPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include "tests/game/items/ItemsFixture.h"

#include <vector>

namespace {

using engine::GameObject;

class ItemsPoolTest : public itemstests::ItemsFixture {
protected:
    ScriptableFloat* gold = Value("gold", 0);
    // The trailing underscore keeps this from hiding the inherited `log`, which the tests search
    // for warnings.
    ScriptableFloat* log_ = Value("log", 0);
    // Never given an entry in a pool, so it stands for an unknown kind.
    ScriptableFloat* stranger = Value("stranger", 0);
};

TEST_F(ItemsPoolTest, UnitsGoOutActiveUnderTheirHolderAndComeBackInactive) {
    ItemsPool* pool = MakePool({gold, log_}, 2);
    engine::Transform* goldHolder = pool->Items[0].pool.Holder();
    ASSERT_EQ(ItemsPool::Instance, pool);
    for (const auto& unit : pool->Items[0].pool.pool)
        EXPECT_FALSE(unit->ActiveSelf()) << "pools were initialised";

    GameObject* first = pool->RequestUnitOf(gold);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform()->Parent(), goldHolder) << "no new parent";

    // Two more than are free: the pool grows from its sample.
    std::vector<engine::Ref<GameObject>> more = pool->RequestUnitsOf(gold, 2);
    ASSERT_EQ(more.size(), 2u);
    for (const auto& unit : more) EXPECT_TRUE(unit->ActiveSelf());
    EXPECT_EQ(pool->Items[0].pool.curPoolMaxSize, 3);
    EXPECT_EQ(pool->Items[1].pool.takenUnits.size(), 0u) << "the other kind's pool is untouched";

    GameObject* target = Make("Collector");
    // Moves the unit away as a collector would, so that the release has a parent to restore.
    first->GetTransform()->SetParent(target->GetTransform(), false);
    pool->ReleaseUnit(gold, first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform()->Parent(), goldHolder) << "released units go back under the holder";
    EXPECT_TRUE(pool->Items[0].pool.pool.back() == first);

    // Released to the wrong kind, a unit stays out.
    GameObject* logUnit = pool->RequestUnitOf(log_);
    // Gold's pool did not lend this unit, so it neither takes it in nor deactivates it; the right
    // kind can still accept it afterwards.
    pool->ReleaseUnit(gold, logUnit);
    EXPECT_TRUE(logUnit->ActiveSelf());
    pool->ReleaseUnit(log_, logUnit);
    EXPECT_FALSE(logUnit->ActiveSelf());
}

TEST_F(ItemsPoolTest, UnitsLostWithALevelAreReplacedNotHandedOutAgain) {
    ItemsPool* pool = MakePool({gold}, 1);
    // With a limit of 1 the pool could not grow while the destroyed unit was still counted, which
    // is what the request below depends on.
    pool->Items[0].pool.sizeLimit = 1;
    GameObject* level = Make("Level");
    GameObject* unit = pool->RequestUnitOf(gold);
    unit->GetTransform()->SetParent(level->GetTransform(), false);  // a flight left in the level
    engine::Ref<GameObject> lost = unit;
    runtime->Destroy(level);
    runtime->Step();
    ASSERT_FALSE(lost);

    // The reference is empty by now, so this release must cope with a missing unit.
    pool->ReleaseUnit(gold, lost.Get());  // the collector hands back what it no longer has
    GameObject* next = pool->RequestUnitOf(gold);
    ASSERT_NE(next, nullptr) << "the lost unit no longer counts towards the limit";
    EXPECT_TRUE(next->ActiveSelf());
    EXPECT_EQ(pool->Items[0].pool.curPoolMaxSize, 1);
}

TEST_F(ItemsPoolTest, AKindWithoutAnEntryGetsNothingAndSaysSo) {
    ItemsPool* pool = MakePool({gold}, 1);
    // Makes the known kind differ from the false expected for unknown and null kinds below.
    pool->Items[0].isCarryable = true;

    EXPECT_EQ(pool->RequestUnitOf(stranger), nullptr);
    EXPECT_TRUE(log.Contains("resource 'stranger' has no entry"));
    EXPECT_TRUE(pool->RequestUnitsOf(stranger, 3).empty());
    EXPECT_EQ(pool->RequestUnitOf(nullptr), nullptr);

    GameObject* loose = Make("Loose");
    // Drops the messages of the failed requests, so that the one checked next must come from the
    // release.
    log.Clear();
    pool->ReleaseUnit(stranger, loose);
    EXPECT_TRUE(log.Contains("ItemsPool.ReleaseUnit"));
    EXPECT_TRUE(loose->ActiveSelf()) << "a stranger is left as it is";

    EXPECT_TRUE(pool->GetIsCarryable(gold));
    EXPECT_FALSE(pool->GetIsCarryable(stranger));
    EXPECT_FALSE(pool->GetIsCarryable(nullptr));
    EXPECT_EQ(pool->Items[0].pool.takenUnits.size(), 0u);
}

TEST_F(ItemsPoolTest, PooledItemsKeepEntryOrderAndLeaveOutEntriesWithoutAKind) {
    ItemsPool* pool = nullptr;
    {
        // An outer batch around the one inside MakePool: the pool wakes when this scope ends, by
        // which time the blank entry is in place at index 1 and gets reported.
        engine::Runtime::AwakeBatch batch(*runtime);
        pool = MakePool({log_, gold});
        pool->Items.insert(pool->Items.begin() + 1, ItemsPool::ItemPool{});
    }
    EXPECT_TRUE(log.Contains("entry 1 has no item"));
    const std::vector<engine::Ref<ScriptableFloat>> items = pool->GetPooledItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], log_);
    EXPECT_EQ(items[1], gold);
}

TEST_F(ItemsPoolTest, TheFirstPoolIsKeptAcrossLoadsAndASecondRemovesItself) {
    GameObject* level = Make("Level");
    // Made beneath the level on purpose: on waking, the pool detaches itself and moves to the
    // persistent scene, while the level stays in the active one.
    ItemsPool* first = MakePool({gold}, 1, "ItemsPool", level->GetTransform());
    EXPECT_EQ(first->GetTransform()->Parent(), nullptr) << "kept as a root of its own, without the level";
    EXPECT_EQ(first->GetGameObject()->GetScene(), runtime->PersistentScene());
    EXPECT_EQ(level->GetScene(), runtime->ActiveScene());

    ItemsPool* second = MakePool({gold}, 1, "Second");
    // Taken now because `second` may not be used after the step that destroys it; the reference
    // turns false instead.
    engine::Ref<GameObject> secondObject = second->GetGameObject();
    // A prepared pool deactivates its units, so an active one shows that the second pool stopped
    // before that. It still exists until the next step.
    EXPECT_TRUE(second->Items[0].pool.pool.front()->ActiveSelf())
        << "the second pool does not prepare its units";
    EXPECT_FALSE(second->Items[0].pool.initialized);
    runtime->Step();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(ItemsPool::Instance, first);
}

}  // namespace
