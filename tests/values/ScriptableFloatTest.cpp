/*
 * Checks how a ScriptableFloat keeps an amount and a cap in memory and mirrors them in Settings,
 * under the id plus "_AMOUNT" and "_CAP_VALUE". The numbers are loaded once, by OnEnable or by the
 * first use, and from then on memory decides. Accepted changes are written at once and announced
 * through hooks, which a HookJournal records in order. Animation requests take a separate path:
 * they reach listeners without touching the amount or the storage.
 */
#include "engine/storage/Settings.h"
#include "tests/support/RuntimeTest.h"
#include "tests/values/ValueTestSupport.h"
#include "values/FloatUnitTrailAnimationData.h"
#include "values/ScriptableFloat.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Settings;
using valuetests::Configure;
using valuetests::HookJournal;

using Hooks = std::vector<std::string>;

class ScriptableFloatTest : public testsupport::RuntimeTest {};

enum class Op { Add, Deduct, Set };

// One row of the change table. The expected number is checked in memory and, if the change is
// applied, in Settings too; a refused change must leave the start value, no key and no hooks.
struct ChangeCase {
    const char* name;
    float start;
    bool capped;
    float cap;
    Op op;
    float amount;
    bool requireExact;  // Deduct only
    bool hidden;
    float expected;
    bool expectedResult;  // Deduct only: true means applied
    Hooks hooks;
};

// Hooks of a visible change, in firing order. A hidden Add or Deduct fires one more after these
// two, while a hidden Set does not.
const Hooks kVisible = {"OnChange(visible)", "OnChangeGeneric"};

TEST_F(ScriptableFloatTest, ChangesGiveTheirValueResultAndHooksInOrder) {
    // Add limits its result to the cap, whichever way it moves: 90 + 30 = 120 becomes 100, and 150
    // - 10 = 140 becomes 100 as well. Deduct and Set do not look at the cap, so deducting -30 from
    // 90 gives 120. A loose Deduct stops at zero, where 20 - 50 would be -30, but Add and Set may
    // go below it.
    const ChangeCase cases[] = {
        {"add stops at the cap", 90, true, 100, Op::Add, 30, false, false, 100, true, kVisible},
        {"add without a cap", 90, false, 100, Op::Add, 30, false, false, 120, true, kVisible},
        {"add has no lower limit", 20, false, 0, Op::Add, -50, false, false, -30, true, kVisible},
        {"add above the cap falls back to it", 150, true, 100, Op::Add, -10, false, false, 100, true,
         kVisible},
        {"hidden add",
         1,
         false,
         0,
         Op::Add,
         2,
         false,
         true,
         3,
         true,
         {"OnChange(hidden)", "OnChangeGeneric", "OnChangeAdded"}},
        {"exact deduct refuses when short", 20, false, 0, Op::Deduct, 50, true, false, 20, false, {}},
        {"loose deduct stops at zero", 20, false, 0, Op::Deduct, 50, false, false, 0, true, kVisible},
        {"exact deduct of everything", 20, false, 0, Op::Deduct, 20, true, false, 0, true, kVisible},
        {"deduct ignores the cap", 90, true, 100, Op::Deduct, -30, true, false, 120, true, kVisible},
        {"hidden deduct",
         5,
         false,
         0,
         Op::Deduct,
         2,
         true,
         true,
         3,
         true,
         {"OnChange(hidden)", "OnChangeGeneric", "OnChangeDuducted"}},
        {"set ignores the cap", 10, true, 100, Op::Set, 150, false, false, 150, true, kVisible},
        {"set below zero", 10, false, 0, Op::Set, -4, false, false, -4, true, kVisible},
        {"hidden set fires neither added nor deducted",
         10,
         false,
         0,
         Op::Set,
         7,
         false,
         true,
         7,
         true,
         {"OnChange(hidden)", "OnChangeGeneric"}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share the id "Gold", so without this OnEnable would load the amount stored by
        // the row before instead of the row's own start.
        Settings::DeleteAll();
        ScriptableFloat value;
        Configure(value, "Gold", c.start, c.capped, c.cap);
        value.OnEnable();
        // Attached after the load, so the entries hold just what the tested change fires.
        HookJournal journal(value);

        // Stays true for Add and Set, whose rows expect true; only Deduct reports whether it was
        // applied.
        bool result = true;
        switch (c.op) {
            case Op::Add:
                value.Add(c.amount, c.hidden);
                break;
            case Op::Deduct:
                result = value.Deduct(c.amount, c.requireExact, c.hidden);
                break;
            case Op::Set:
                value.Set(c.amount, c.hidden);
                break;
        }

        EXPECT_EQ(value.GetValue(), c.expected);
        EXPECT_EQ(result, c.expectedResult);
        EXPECT_EQ(journal.entries, c.hooks);
        if (c.expectedResult) {
            // The odd fallback tells a missing key from a stored 0, which some rows expect.
            EXPECT_EQ(Settings::GetFloat("Gold_AMOUNT", -999.0f), c.expected) << "written through at once";
        } else {
            EXPECT_FALSE(Settings::HasKey("Gold_AMOUNT")) << "a refused change stores nothing";
        }
        EXPECT_FALSE(Settings::HasKey("Gold_CAP_VALUE")) << "changes of the value leave the cap's key alone";
    }
}

TEST_F(ScriptableFloatTest, AFreshInstallReadsTheStartValuesAndTheFirstAddStoresTheAmount) {
    ScriptableFloat xp;
    Configure(xp, "XP", 12, true, 300);
    xp.OnEnable();
    EXPECT_TRUE(xp.InitialLoadDone());
    EXPECT_EQ(xp.GetValue(), 12.0f);
    EXPECT_EQ(xp.GetCapValue(), 300.0f);
    EXPECT_FALSE(Settings::HasKey("XP_AMOUNT")) << "loading writes nothing";

    // What gets stored is the new total, 12 + 3 = 15, and not the 3 that was added. The cap did
    // not change, so its key is still not created.
    xp.Add(3, false);
    ASSERT_TRUE(Settings::HasKey("XP_AMOUNT"));
    EXPECT_EQ(Settings::GetFloat("XP_AMOUNT"), 15.0f);
    EXPECT_FALSE(Settings::HasKey("XP_CAP_VALUE"));
}

TEST_F(ScriptableFloatTest, ASecondAssetWithTheSameIdLoadsWhatTheFirstStored) {
    ScriptableFloat first;
    Configure(first, "Leaves", 5, true, 10);
    first.OnEnable();
    first.Add(2, false);
    first.SetCapValue(40);

    ScriptableFloat second;
    // The start numbers of 99 differ from the stored 7 and 40 on purpose, so a match can only come
    // from Settings.
    Configure(second, "Leaves", 99, true, 99);
    second.OnEnable();
    EXPECT_EQ(second.GetValue(), 7.0f);
    EXPECT_EQ(second.GetCapValue(), 40.0f);

    ScriptableFloat other;
    Configure(other, "Twigs", 1);
    other.OnEnable();
    EXPECT_EQ(other.GetValue(), 1.0f) << "another id shares nothing";
}

TEST_F(ScriptableFloatTest, LoadsOncePerLifeOnEnableOrOnFirstRead) {
    Settings::SetFloat("Ants_AMOUNT", 8);
    Settings::SetFloat("Ants_CAP_VALUE", 20);

    ScriptableFloat lazy;
    // Its own amount and cap are 0, so the 20 and the 8 must come from storage. Asking for the cap
    // first shows that reading it is enough to trigger the load.
    Configure(lazy, "Ants", 0, true, 0);
    EXPECT_FALSE(lazy.InitialLoadDone());
    EXPECT_EQ(lazy.GetCapValue(), 20.0f) << "the first read loads";
    EXPECT_EQ(lazy.GetValue(), 8.0f);

    ScriptableFloat enabled;
    Configure(enabled, "Ants", 0);
    enabled.OnEnable();
    // Changed behind the back of both loaded values. Neither the second OnEnable nor a later read
    // picks up the 50.
    Settings::SetFloat("Ants_AMOUNT", 50);
    enabled.OnEnable();
    EXPECT_EQ(enabled.GetValue(), 8.0f) << "from the first load on, memory is the truth";
    EXPECT_EQ(lazy.GetValue(), 8.0f);
}

TEST_F(ScriptableFloatTest, AChangeBeforeTheFirstLoadStartsFromTheStoredNumbers) {
    Settings::SetFloat("Seeds_AMOUNT", 10);
    Settings::SetFloat("Seeds_CAP_VALUE", 12);
    ScriptableFloat seeds;
    Configure(seeds, "Seeds", 0, true, 0);

    // Add has to load before it calculates: 10 + 5 = 15, cut to the stored cap of 12. Working from
    // the start numbers it would take 0 + 5 against a cap of 0 and overwrite the stored amount
    // with the result.
    seeds.Add(5, false);
    EXPECT_EQ(seeds.GetValue(), 12.0f) << "neither the stored amount nor the stored cap is lost";
    EXPECT_EQ(Settings::GetFloat("Seeds_AMOUNT"), 12.0f);

    ScriptableFloat stones;
    Configure(stones, "Stones", 0);
    // Storing after Configure is early enough, since setting the fields does not load yet; the
    // Deduct does, and 4 - 3 leaves 1.
    Settings::SetFloat("Stones_AMOUNT", 4);
    EXPECT_TRUE(stones.Deduct(3, true, false)) << "the stored 4 covers it";
    EXPECT_EQ(stones.GetValue(), 1.0f);
}

TEST_F(ScriptableFloatTest, SetCapValueStoresTheCapAndLeavesTheValue) {
    ScriptableFloat value;
    Configure(value, "Sugar", 80, true, 100);
    value.OnEnable();
    HookJournal journal(value);

    // Lowering the cap below the amount does not cut the amount. 80 stays above 50, no amount is
    // written, and only the cap hook fires.
    value.SetCapValue(50);
    EXPECT_EQ(value.GetValue(), 80.0f);
    EXPECT_EQ(value.GetCapValue(), 50.0f);
    EXPECT_EQ(Settings::GetFloat("Sugar_CAP_VALUE"), 50.0f);
    EXPECT_FALSE(Settings::HasKey("Sugar_AMOUNT"));
    EXPECT_EQ(journal.entries, Hooks{"OnCapChange(50.000000)"});
    EXPECT_FALSE(value.IsAtCap());

    // 80 + 1 = 81 is over the new cap, so even a small rise ends at 50.
    value.Add(1, false);
    EXPECT_EQ(value.GetValue(), 50.0f) << "the next Add brings it down to the new cap";
    EXPECT_TRUE(value.IsAtCap());
}

TEST_F(ScriptableFloatTest, CapQueries) {
    ScriptableFloat value;
    Configure(value, "Water", 25, true, 100);
    value.OnEnable();
    EXPECT_FALSE(value.IsAtCap());
    EXPECT_FLOAT_EQ(value.GetNormalizedAmount(), 0.25f);
    value.Set(150, false);
    EXPECT_FALSE(value.IsAtCap()) << "only exactly at the cap";
    value.Set(100, false);
    EXPECT_TRUE(value.IsAtCap());

    ScriptableFloat uncapped;
    // The amount equals the cap number, yet the value is not at its cap, because the cap is
    // switched off. For the same reason the normalized amount is 0 and not 40 / 40 = 1.
    Configure(uncapped, "Sand", 40, false, 40);
    uncapped.OnEnable();
    EXPECT_FALSE(uncapped.IsAtCap());
    EXPECT_EQ(uncapped.GetNormalizedAmount(), 0.0f);

    // Dividing 3 by a cap of 0 would give infinity; the answer has to be 0 both before and after
    // the load.
    ScriptableFloat zeroCap;
    Configure(zeroCap, "Dew", 3, true, 0);
    EXPECT_EQ(zeroCap.GetNormalizedAmount(), 0.0f) << "not loaded yet: a zero cap is no division";
    zeroCap.OnEnable();
    EXPECT_EQ(zeroCap.GetNormalizedAmount(), 0.0f);
}

TEST_F(ScriptableFloatTest, ANaNIsRefusedAndChangesNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    ScriptableFloat value;
    Configure(value, "Honey", 4, false, 10);
    value.OnEnable();
    HookJournal journal(value);

    // Each of the four calls gets a NaN and must log an error, fire no hook, store nothing and
    // leave both the amount of 4 and the cap of 10 alone.
    value.Add(nan, false);
    value.Set(nan, true);
    EXPECT_FALSE(value.Deduct(nan, false, false));
    value.SetCapValue(nan);
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(value.GetValue(), 4.0f);
    EXPECT_EQ(value.GetCapValue(), 10.0f);
    EXPECT_FALSE(Settings::HasKey("Honey_AMOUNT"));
    EXPECT_FALSE(Settings::HasKey("Honey_CAP_VALUE"));

    // Infinity itself is accepted. It sets up the next step, where both operands are valid but
    // their sum is not a number, so checking the argument alone would not be enough.
    value.Set(-inf, false);
    journal.entries.clear();
    value.Add(inf, false);  // -inf + inf
    EXPECT_EQ(value.GetValue(), -inf);
    EXPECT_EQ(Settings::GetFloat("Honey_AMOUNT"), -inf);
    EXPECT_TRUE(journal.entries.empty());

    // Four refused NaN arguments plus the refused sum; the Set to -infinity logs no error.
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 5u);
    EXPECT_TRUE(log.Contains("ScriptableFloat 'Honey': SetCapValue would make the value not a number"));
}

TEST_F(ScriptableFloatTest, DisplayNameIsBareOrWrappedInTheTextColour) {
    ScriptableFloat value;
    value.displayName = "Crumbs";
    value.textColor = engine::Color::white;
    // Differs from the text colour so that a tag built from the wrong field would show.
    value.mainColor = engine::Color::red;
    EXPECT_EQ(value.GetDisplayName(false), "Crumbs");
    EXPECT_EQ(value.GetDisplayName(true), "<color=#FFFFFFFF>Crumbs</color>");

    // Channels become two hex digits each, in the order red, green, blue, alpha: 0.5 * 255 = 127.5
    // rounds to 80 and 0.25 * 255 = 63.75 rounds to 40.
    value.textColor = engine::Color(1.0f, 0.5f, 0.0f, 0.25f);
    EXPECT_EQ(value.GetDisplayName(true), "<color=#FF800040>Crumbs</color>");
}

TEST_F(ScriptableFloatTest, AnimateHandsTheRequestToListenersWithItsValueSet) {
    ScriptableFloat value;
    Configure(value, "Coins", 6);
    value.OnEnable();
    HookJournal journal(value);

    std::shared_ptr<FloatAnimationData> received;
    value.OnAnimationRequest.AddListener(
        [&](const std::shared_ptr<FloatAnimationData>& data) { received = data; });

    int allSpawned = 0;
    int completed = 0;
    // The completion callback comes before the one for all units spawned. Both have the same
    // shape, so a swap would compile; the two counters belong to one callback each.
    auto request = std::make_shared<FloatUnitTrailAnimationData>(
        0.5f, 1.0f, [&] { ++completed; }, [&] { ++allSpawned; });
    value.Animate(request);

    ASSERT_EQ(received, request) << "listeners share the request itself";
    EXPECT_EQ(request->SFloat.Get(), &value);
    // The listener receives a pointer to the base class, and the cast works because the same
    // object is passed on rather than a copy of its base part.
    auto* trail = dynamic_cast<FloatUnitTrailAnimationData*>(received.get());
    ASSERT_NE(trail, nullptr) << "the run-time class survives the hook";
    EXPECT_EQ(trail->Delay, 0.5f);
    EXPECT_EQ(trail->Change, 1.0f);
    EXPECT_FALSE(trail->EnableRotation);
    EXPECT_FALSE(trail->OnFirstUnitSpawned.IsSet());
    trail->OnAllUnitsSpawned();
    trail->OnComplete();
    EXPECT_EQ(allSpawned, 1);
    EXPECT_EQ(completed, 1);

    EXPECT_EQ(value.GetValue(), 6.0f) << "animating changes nothing";
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_FALSE(Settings::HasKey("Coins_AMOUNT"));

    // Cleared first because it still holds the earlier request, which would make the next check
    // fail.
    received = nullptr;
    value.Animate(nullptr);
    EXPECT_EQ(received, nullptr);
    EXPECT_TRUE(log.Contains("Animate needs animation data"));
}

TEST_F(ScriptableFloatTest, TrailRequestConstructorsFillTheirFields) {
    int first = 0;
    // Callbacks given as nullptr count as not set, so the one lambda must land in
    // OnFirstUnitSpawned, the last parameter.
    FloatUnitTrailAnimationData full(0.25f, -3.0f, true, true, nullptr, nullptr, [&] { ++first; });
    EXPECT_EQ(full.Delay, 0.25f);
    EXPECT_EQ(full.Change, -3.0f);
    EXPECT_TRUE(full.EnableRotation);
    EXPECT_TRUE(full.DisableStickingToEmitter);
    EXPECT_FALSE(full.OnComplete.IsSet());
    EXPECT_FALSE(full.OnAllUnitsSpawned.IsSet());
    full.OnFirstUnitSpawned();
    EXPECT_EQ(first, 1);

    // The short constructor leaves both flags off and the first-unit callback unset. No value is
    // attached either, since Animate is what fills in SFloat.
    FloatUnitTrailAnimationData plain(1.0f, 2.0f, nullptr, nullptr);
    EXPECT_FALSE(plain.EnableRotation);
    EXPECT_FALSE(plain.DisableStickingToEmitter);
    EXPECT_FALSE(plain.OnFirstUnitSpawned.IsSet());
    EXPECT_FALSE(plain.SFloat);
}

}  // namespace
