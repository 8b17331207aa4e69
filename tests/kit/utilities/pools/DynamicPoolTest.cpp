/*
 * Exercises a pool that hands out scene objects, or components on them, and takes them back. Units
 * are listed in the pool first, Initialize deactivates them and clones an inactive sample, and
 * requests then move units from the free list to the taken list until a release returns them. When
 * the free list runs short, a flexible pool clones the sample up to its size limit. The tests read
 * the pool's public lists and counters directly, and count the holder's children to notice surplus
 * clones.
 */
#include "kit/utilities/pools/DynamicPool.h"

#include "tests/support/RuntimeTest.h"

#include <set>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using ZUtilities::DynamicPool;

namespace {

// A small pooled component with a value the clones must copy.
class Token : public engine::Component {
public:
    int value = 0;
};

// Holds a pool the way game components do, so copying the owner copies the pool.
class PoolOwner : public engine::Component {
public:
    DynamicPool<GameObject> units;
};

class DynamicPoolTest : public testsupport::RuntimeTest {
protected:
    GameObject* holder = Make("Holder");
    // Units in the order of creation, so a test can name the exact object it expects back.
    std::vector<GameObject*> configured;
    DynamicPool<GameObject> pool;

    // `count` units placed under the holder and listed in the pool, as a designer would.
    void Configure(int count) {
        // The holder is the parent that reparented units return to and new clones start under.
        pool.poolHolder = holder->GetTransform();
        for (int i = 0; i < count; ++i) {
            GameObject* unit = Make("Unit" + std::to_string(i), holder->GetTransform());
            configured.push_back(unit);
            pool.pool.emplace_back(unit);
        }
    }

    // Counts units and sample alike, and includes inactive objects.
    std::size_t HolderChildren() const { return holder->GetTransform()->ChildCount(); }
};

TEST_F(DynamicPoolTest, InitializeDeactivatesUnitsAndKeepsAnInactiveSampleUnderTheHolder) {
    Configure(3);
    pool.Initialize();

    EXPECT_TRUE(pool.initialized);
    EXPECT_TRUE(pool.isSceneObject);
    EXPECT_FALSE(pool.isComponent);
    // The sample is not counted in the size, though it is the fourth child of the holder.
    EXPECT_EQ(pool.curPoolMaxSize, 3);
    for (GameObject* unit : configured) EXPECT_FALSE(unit->ActiveSelf()) << unit->Name();
    ASSERT_EQ(HolderChildren(), 4u);
    // The sample is added behind the configured units, so it has index 3.
    GameObject* sample = holder->GetTransform()->GetChild(3)->GetGameObject();
    EXPECT_TRUE(pool.sampleUnit == sample);
    EXPECT_FALSE(sample->ActiveSelf());
    ASSERT_EQ(pool.pool.size(), 3u);
    // Initialization keeps the order in which the units were listed.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(pool.pool[i] == configured[i]);
    EXPECT_TRUE(pool.Holder() == holder->GetTransform());
}

TEST_F(DynamicPoolTest, UnitsGoOutFromTheFrontAndComeBackAtTheEnd) {
    Configure(3);
    pool.Initialize();

    GameObject* first = pool.RequestUnit(nullptr, true);
    GameObject* second = pool.RequestUnit(nullptr, true);
    EXPECT_EQ(first, configured[0]);
    EXPECT_EQ(second, configured[1]);
    EXPECT_TRUE(first->ActiveSelf());

    // The free list was [Unit2] and becomes [Unit2, Unit0], which fixes the next two requests.
    pool.ReleaseUnit(first, true);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(pool.RequestUnit(nullptr, true), configured[2])
        << "the released unit waits behind the free ones";
    EXPECT_EQ(pool.RequestUnit(nullptr, true), configured[0]);
    ASSERT_EQ(pool.takenUnits.size(), 3u);

    // Out of free units: a fresh clone of the sample, not the sample itself.
    GameObject* grown = pool.RequestUnit(nullptr, false);
    ASSERT_NE(grown, nullptr);
    EXPECT_FALSE(pool.sampleUnit == grown);
    EXPECT_FALSE(grown->ActiveSelf()) << "not activated when not asked";
    // With no parent given, a clone stays under the holder where it was created.
    EXPECT_EQ(grown->GetTransform()->Parent(), holder->GetTransform());
    // Growth raises the size along with the clone; all four units are out, so the free list is
    // empty.
    EXPECT_EQ(pool.curPoolMaxSize, 4);
    EXPECT_TRUE(pool.pool.empty());
    EXPECT_EQ(pool.takenUnits.size(), 4u);
}

TEST_F(DynamicPoolTest, ReparentingKeepsLocalValues) {
    Configure(1);
    // Holder and target differ in position and scale, so keeping world values would change the
    // local ones: the unit's world position (11, 2, 3) would become about (3.67, -1, 1) under the
    // target.
    holder->GetTransform()->SetLocalPosition({10, 0, 0});
    configured[0]->GetTransform()->SetLocalPosition({1, 2, 3});
    configured[0]->GetTransform()->SetLocalScale({2, 2, 2});
    GameObject* target = Make("Target");
    target->GetTransform()->SetLocalPosition({0, 5, 0});
    target->GetTransform()->SetLocalScale({3, 3, 3});
    pool.Initialize();

    GameObject* unit = pool.RequestUnit(target->GetTransform(), true);
    ASSERT_EQ(unit, configured[0]);
    EXPECT_EQ(unit->GetTransform()->Parent(), target->GetTransform());
    EXPECT_EQ(unit->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(unit->GetTransform()->LocalScale(), Vector3(2, 2, 2));

    // Released without reparenting it stays where it is, only inactive.
    pool.ReleaseUnit(unit, false);
    EXPECT_EQ(unit->GetTransform()->Parent(), target->GetTransform());
    EXPECT_FALSE(unit->ActiveSelf());

    // This pool has one unit, so the request brings back the same object.
    pool.RequestUnit(nullptr, true);
    EXPECT_EQ(unit->GetTransform()->Parent(), target->GetTransform()) << "no new parent: stays put";
    // Values changed while the unit was out are kept too; a release does not restore the original
    // ones.
    unit->GetTransform()->SetLocalPosition({4, 5, 6});
    pool.ReleaseUnit(unit, true);
    EXPECT_EQ(unit->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_EQ(unit->GetTransform()->LocalPosition(), Vector3(4, 5, 6));
}

// RequestUnits against the pool's settings, starting from `configuredUnits` units of which
// `taken` are already handed out.
struct RequestCase {
    // Doubles as the suffix of the generated test name.
    const char* name;
    int configuredUnits;
    int taken;
    bool flexible;
    // Zero means no limit.
    int limit;
    int asked;
    int expectedUnits;
    // Free and taken units together, without the sample.
    int expectedMaxSize;
    int expectedFree;
};

class DynamicPoolRequestUnitsTest : public DynamicPoolTest,
                                    public ::testing::WithParamInterface<RequestCase> {};

TEST_P(DynamicPoolRequestUnitsTest, HandsOutWhatTheSettingsAllow) {
    const RequestCase& c = GetParam();
    Configure(c.configuredUnits);
    pool.flexibleSize = c.flexible;
    // Settings are applied before Initialize, because an inflexible pool makes no sample there.
    pool.sizeLimit = c.limit;
    pool.Initialize();
    std::vector<GameObject*> before;
    // Handed out without activation or a new parent, so these units stay distinguishable from the
    // ones requested below.
    for (int i = 0; i < c.taken; ++i) before.push_back(pool.RequestUnit(nullptr, false));
    GameObject* target = Make("Target");

    const auto units = pool.RequestUnits(c.asked, target->GetTransform(), true);

    ASSERT_EQ(static_cast<int>(units.size()), c.expectedUnits);
    EXPECT_EQ(pool.curPoolMaxSize, c.expectedMaxSize);
    EXPECT_EQ(static_cast<int>(pool.pool.size()), c.expectedFree);
    // Units taken earlier must remain listed beside the new ones.
    EXPECT_EQ(static_cast<int>(pool.takenUnits.size()), c.taken + c.expectedUnits);
    std::set<GameObject*> distinct;
    for (const auto& unit : units) {
        ASSERT_TRUE(unit);
        EXPECT_TRUE(unit->ActiveSelf());
        EXPECT_EQ(unit->GetTransform()->Parent(), target->GetTransform());
        EXPECT_FALSE(pool.sampleUnit == unit.Get());
        distinct.insert(unit.Get());
    }
    // Adding the earlier units to the same set also catches a unit that was still out and was
    // handed out again.
    for (GameObject* old : before) distinct.insert(old);
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(c.taken + c.expectedUnits))
        << "no unit handed out twice";
    // Refused requests leave the free units untouched.
    if (units.empty()) {
        // A parent other than the holder would mean that units were moved before the request was
        // turned down.
        for (const auto& free : pool.pool) EXPECT_EQ(free->GetTransform()->Parent(), holder->GetTransform());
    }
}

// With 3 units, 2 of them taken, and a limit of 5, one unit is free and two can be cloned, so
// asking for 4 gives 3. At a limit of 3 nothing can be cloned, and asking for 2 gives none, not
// the single free unit. An inflexible pool does the same when it is short. Zero and negative
// counts give nothing and change nothing.
INSTANTIATE_TEST_SUITE_P(Cases, DynamicPoolRequestUnitsTest,
                         ::testing::Values(
                             // name, configured, taken, flexible, limit, asked → units, max size, free after
                             RequestCase{"FromFreeUnits", 3, 0, true, 0, 2, 2, 3, 1},
                             RequestCase{"GrowsWithoutLimit", 3, 2, true, 0, 4, 4, 6, 0},
                             RequestCase{"GrowsUpToTheLimitExactly", 3, 2, true, 5, 3, 3, 5, 0},
                             RequestCase{"LoweredToWhatTheLimitAllows", 3, 2, true, 5, 4, 3, 5, 0},
                             RequestCase{"LoweredFromAnIdlePool", 3, 0, true, 5, 10, 5, 5, 0},
                             RequestCase{"LimitReachedGivesNothing", 3, 2, true, 3, 2, 0, 3, 1},
                             RequestCase{"InflexibleShortGivesNothing", 3, 2, false, 0, 2, 0, 3, 1},
                             RequestCase{"InflexibleEnough", 3, 2, false, 0, 1, 1, 3, 0},
                             RequestCase{"NoneAsked", 3, 0, true, 0, 0, 0, 3, 3},
                             RequestCase{"NegativeAsked", 3, 1, true, 0, -3, 0, 3, 2}),
                         [](const ::testing::TestParamInfo<RequestCase>& info) {
                             // GoogleTest requires these names to be unique and made of letters,
                             // digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(DynamicPoolTest, RequestUnitStopsAtTheLimitAndWhenInflexible) {
    Configure(2);
    // Two configured units and a limit of 3 leave room for one clone, which the third request
    // uses.
    pool.sizeLimit = 3;
    pool.Initialize();
    EXPECT_NE(pool.RequestUnit(nullptr, true), nullptr);
    EXPECT_NE(pool.RequestUnit(nullptr, true), nullptr);
    EXPECT_NE(pool.RequestUnit(nullptr, true), nullptr) << "one unit of room left";
    EXPECT_EQ(pool.RequestUnit(nullptr, true), nullptr);
    EXPECT_EQ(pool.curPoolMaxSize, 3);

    DynamicPool<GameObject> fixed;
    fixed.flexibleSize = false;
    fixed.poolHolder = holder->GetTransform();
    fixed.pool.emplace_back(Make("Only", holder->GetTransform()));
    // Counted after the unit is created and before Initialize, so only a sample could change the
    // number.
    const std::size_t children = HolderChildren();
    fixed.Initialize();
    EXPECT_EQ(HolderChildren(), children) << "no sample for a pool that may not grow";
    EXPECT_FALSE(fixed.sampleUnit);
    EXPECT_NE(fixed.RequestUnit(nullptr, true), nullptr);
    EXPECT_EQ(fixed.RequestUnit(nullptr, true), nullptr);
}

TEST_F(DynamicPoolTest, GrowthWithoutASampleGivesNoneInsteadOfLooping) {
    // Configured empty: nothing to clone from.
    pool.poolHolder = holder->GetTransform();
    // An empty pool has no first unit to copy, so it is initialized without a sample.
    pool.Initialize();
    EXPECT_EQ(pool.RequestUnit(nullptr, true), nullptr);
    EXPECT_TRUE(pool.RequestUnits(2, nullptr, true).empty());
    EXPECT_EQ(pool.curPoolMaxSize, 0);
    // The failed requests must not leave objects behind under the holder.
    EXPECT_EQ(HolderChildren(), 0u);
    EXPECT_TRUE(log.Contains("no sample unit"));

    // Inflexible at initialisation and made flexible later: the free unit, then none.
    DynamicPool<GameObject> late;
    late.flexibleSize = false;
    late.poolHolder = holder->GetTransform();
    late.pool.emplace_back(Make("Only", holder->GetTransform()));
    late.Initialize();
    // The sample is made only during Initialize, so turning flexibility on afterwards does not
    // supply one.
    late.flexibleSize = true;
    const auto units = late.RequestUnits(3, nullptr, true);
    ASSERT_EQ(units.size(), 1u) << "hands out what is free";
    EXPECT_EQ(late.RequestUnit(nullptr, true), nullptr);
    // The size stays at 1, since the two units that could not be made are not counted.
    EXPECT_EQ(late.curPoolMaxSize, 1);
}

TEST_F(DynamicPoolTest, SecondInitializeOnlyLogs) {
    Configure(3);
    pool.Initialize();
    GameObject* taken = pool.RequestUnit(nullptr, true);
    // Kept aside to show that the second call does not replace the sample.
    const Ref<GameObject> sample = pool.sampleUnit;
    // Drops earlier messages, so the line count below covers the second call alone.
    log.Clear();

    pool.Initialize();

    EXPECT_TRUE(log.Contains("The pool is alreayd initialized, no need to do it again."));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(HolderChildren(), 4u) << "no second sample";
    EXPECT_TRUE(pool.sampleUnit == sample);
    EXPECT_EQ(pool.curPoolMaxSize, 3);
    // One of the three units is still out; collecting the units again would make this 3.
    EXPECT_EQ(pool.pool.size(), 2u);
    EXPECT_TRUE(taken->ActiveSelf()) << "a handed-out unit is left alone";
}

TEST_F(DynamicPoolTest, ReleasingAFreeUnitAStrangerOrNoneChangesNothing) {
    Configure(3);
    pool.Initialize();
    GameObject* taken = pool.RequestUnit(nullptr, true);
    GameObject* stranger = Make("Stranger");

    // Releasing a free unit must not move it to the end, so it is still expected at the front
    // below.
    pool.ReleaseUnit(configured[1], true);  // already free
    pool.ReleaseUnit(stranger, true);
    pool.ReleaseUnit(static_cast<GameObject*>(nullptr), true);
    // The sample is not a handed-out unit. Accepting it would let a later request give away the
    // object that clones are made from.
    pool.ReleaseUnit(pool.sampleUnit.Get(), true);

    ASSERT_EQ(pool.pool.size(), 2u);
    EXPECT_TRUE(pool.pool[0] == configured[1]);
    EXPECT_TRUE(pool.pool[1] == configured[2]);
    EXPECT_TRUE(stranger->ActiveSelf());
    // Although a return to the holder was asked for, an object the pool does not know keeps its
    // place in the scene.
    EXPECT_EQ(stranger->GetTransform()->Parent(), nullptr);

    // Released twice: in the pool once.
    pool.ReleaseUnits(std::vector<GameObject*>{taken, taken}, true);
    EXPECT_EQ(pool.pool.size(), 3u);
    EXPECT_TRUE(pool.takenUnits.empty());
    EXPECT_TRUE(pool.pool.back() == taken);
}

TEST_F(DynamicPoolTest, ReleaseUnitsReturnsAListInOrder) {
    Configure(4);
    pool.Initialize();
    auto units = pool.RequestUnits(3, nullptr, true);
    ASSERT_EQ(units.size(), 3u);
    // The list is now Unit2, Unit1, Unit0. These go behind the free Unit3 in that order, which
    // tells list order apart from the order of handing out.
    std::swap(units[0], units[2]);

    pool.ReleaseUnits(units, true);

    ASSERT_EQ(pool.pool.size(), 4u);
    EXPECT_TRUE(pool.pool[0] == configured[3]);
    EXPECT_TRUE(pool.pool[1] == configured[2]);
    EXPECT_TRUE(pool.pool[2] == configured[1]);
    EXPECT_TRUE(pool.pool[3] == configured[0]);
    for (GameObject* unit : configured) EXPECT_FALSE(unit->ActiveSelf());
}

TEST_F(DynamicPoolTest, UnitsDestroyedElsewhereAreDroppedNotHandedOut) {
    Configure(3);
    pool.sizeLimit = 3;
    pool.Initialize();
    GameObject* taken = pool.RequestUnit(nullptr, true);  // Unit0
    runtime->Destroy(configured[1]);                      // free
    runtime->Destroy(taken);                              // handed out
    // The frame has to end before the two objects are really gone.
    runtime->Step();

    // The request clears dead entries from both lists: the destroyed free unit is passed over, and
    // the destroyed taken one no longer counts.
    GameObject* next = pool.RequestUnit(nullptr, true);
    EXPECT_EQ(next, configured[2]);
    EXPECT_EQ(pool.curPoolMaxSize, 1) << "only live units count";
    EXPECT_EQ(pool.takenUnits.size(), 1u);

    // The limit has room again, so growth replaces the lost units.
    const auto more = pool.RequestUnits(5, nullptr, true);
    // One live unit under a limit of 3 leaves room for two, although five were asked for.
    EXPECT_EQ(more.size(), 2u);
    for (const auto& unit : more) EXPECT_TRUE(unit);
    EXPECT_EQ(pool.curPoolMaxSize, 3);
}

TEST_F(DynamicPoolTest, AUnitAskedToBeDestroyedThisFrameIsNotHandedOut) {
    Configure(2);
    pool.Initialize();
    runtime->Destroy(configured[0]);  // still alive until the end of the frame
    // No frame has ended in between, so testing only whether the reference is alive would still
    // hand out Unit0.
    EXPECT_EQ(pool.RequestUnit(nullptr, true), configured[1]);
}

TEST_F(DynamicPoolTest, EmptyAndRepeatedEntriesAreIgnored) {
    Configure(2);
    // With the next line the list becomes Unit0, Unit0, Unit1, null, of which two entries are
    // usable.
    pool.pool.insert(pool.pool.begin() + 1, Ref<GameObject>(configured[0]));
    pool.pool.emplace_back(nullptr);
    // Without growth, the third request shows whether a repeated or empty entry survived; a
    // flexible pool would cover it with a clone.
    pool.flexibleSize = false;
    pool.Initialize();

    EXPECT_EQ(pool.curPoolMaxSize, 2);
    GameObject* a = pool.RequestUnit(nullptr, true);
    GameObject* b = pool.RequestUnit(nullptr, true);
    EXPECT_EQ(a, configured[0]);
    EXPECT_EQ(b, configured[1]);
    EXPECT_EQ(pool.RequestUnit(nullptr, true), nullptr);
}

TEST_F(DynamicPoolTest, ComponentPoolWorksOnTheComponentsObjects) {
    DynamicPool<Token> tokens;
    tokens.poolHolder = holder->GetTransform();
    std::vector<Token*> made;
    for (int i = 0; i < 2; ++i) {
        GameObject* object = Make("Token" + std::to_string(i), holder->GetTransform());
        Token* token = object->AddComponent<Token>();
        // The values are 7 and 8, so a clone holding 7 can only stem from the first unit.
        token->value = 7 + i;
        made.push_back(token);
        tokens.pool.emplace_back(token);
    }
    tokens.Initialize();
    EXPECT_TRUE(tokens.isComponent);
    EXPECT_FALSE(tokens.isSceneObject);
    EXPECT_FALSE(made[0]->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(tokens.sampleUnit);
    // Even in a component pool the sample is a scene object, so the component has to be looked up
    // on it.
    EXPECT_EQ(tokens.sampleUnit->GetComponent<Token>()->value, 7) << "the sample copies the first unit";

    GameObject* target = Make("Target");
    // Two units are free, so the third is a clone. The free ones come first, in their listed
    // order.
    const auto units = tokens.RequestUnits(3, target->GetTransform(), true);
    ASSERT_EQ(units.size(), 3u);
    EXPECT_TRUE(units[0] == made[0]);
    EXPECT_TRUE(units[1] == made[1]);
    Token* grown = units[2].Get();
    EXPECT_EQ(grown->value, 7);
    EXPECT_NE(grown->GetGameObject(), tokens.sampleUnit.Get());
    // The helper gives the object that carries the component; activation and parenting act on that
    // object.
    EXPECT_EQ(DynamicPool<Token>::GetUnitSceneObject(grown), grown->GetGameObject());
    EXPECT_TRUE(grown->GetGameObject()->ActiveSelf());
    EXPECT_EQ(grown->GetTransform()->Parent(), target->GetTransform());

    // A reference from the returned list is accepted as well as a raw pointer.
    tokens.ReleaseUnit(units[2], true);
    EXPECT_FALSE(grown->GetGameObject()->ActiveSelf());
    EXPECT_EQ(grown->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_TRUE(tokens.pool.back() == grown);
}

TEST_F(DynamicPoolTest, ComponentPoolWhoseUnitLostItsComponentIsDropped) {
    DynamicPool<Token> tokens;
    tokens.poolHolder = holder->GetTransform();
    GameObject* object = Make("Token", holder->GetTransform());
    tokens.pool.emplace_back(object->AddComponent<Token>());
    tokens.Initialize();
    // Only the components are destroyed, on the unit and on the sample. Both objects stay alive,
    // so the pool has to notice the missing component itself, and a clone of the sample lacks it
    // too.
    runtime->Destroy(object->GetComponent<Token>());
    runtime->Destroy(tokens.sampleUnit->GetComponent<Token>());
    runtime->Step();

    EXPECT_EQ(tokens.RequestUnit(nullptr, true), nullptr);
    // The unit without its component no longer counts, and the failed clone was not added.
    EXPECT_EQ(tokens.curPoolMaxSize, 0);
    EXPECT_TRUE(log.Contains("lost the pooled component"));
    // Destruction takes effect at the end of a frame, so the clone may still be there before this
    // step.
    runtime->Step();
    // The two children are the object that lost its component and the sample.
    EXPECT_EQ(HolderChildren(), 2u) << "the useless clone is not left behind";
}

TEST_F(DynamicPoolTest, CopyingTheOwnerCopiesThePoolOntoTheCopiedUnits) {
    GameObject* root = Make("Owner");
    auto* owner = root->AddComponent<PoolOwner>();
    // The holder and its units sit below the owner, so cloning the owner clones them as well and
    // the references can be redirected to the copies.
    GameObject* ownHolder = Make("Holder", root->GetTransform());
    owner->units.poolHolder = ownHolder->GetTransform();
    for (int i = 0; i < 2; ++i) owner->units.pool.emplace_back(Make("Unit", ownHolder->GetTransform()));
    owner->units.Initialize();
    // One unit is out when the copy is made, which leaves one free unit in each pool.
    GameObject* original = owner->units.RequestUnit(nullptr, true);

    GameObject* copyRoot = runtime->Instantiate(*root);
    DynamicPool<GameObject>& copied = copyRoot->GetComponent<PoolOwner>()->units;
    // The holder is the only child of the root, so its copy has index 0.
    Transform* copiedHolder = copyRoot->GetTransform()->GetChild(0);

    EXPECT_TRUE(copied.poolHolder == copiedHolder);
    ASSERT_TRUE(copied.sampleUnit);
    // The copied sample must lie under the copied holder; a reference to the original's sample
    // would tie the two pools together.
    EXPECT_EQ(copied.sampleUnit->GetTransform()->Parent(), copiedHolder);
    ASSERT_EQ(copied.pool.size(), 1u);
    EXPECT_EQ(copied.pool[0]->GetTransform()->Parent(), copiedHolder);
    GameObject* fromCopy = copied.RequestUnit(nullptr, true);
    // The copied pool must hand out an object of its own, not the unit its original has given
    // away.
    EXPECT_NE(fromCopy, original);
    EXPECT_EQ(fromCopy->GetTransform()->Parent(), copiedHolder);
    EXPECT_EQ(owner->units.pool.size(), 1u) << "the original pool is untouched";
}

}  // namespace
