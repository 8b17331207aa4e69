/*
 * Checks the flights a Collector runs: a throw sends a pooled unit or the carried object along an
 * arc to a target, and a collect brings an object to the collector itself. Tests advance time
 * through the runtime and read FlightsInProgress to learn when a flight is over, while the pool's
 * free units show whether one came back. A flight that is cut short or cannot begin must still
 * call the callback it was given, because someone may be waiting for the delivery; destroying the
 * collector is the exception.
 */
#include "game/items/Collector.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/storage/Settings.h"
#include "game/LevelContext.h"
#include "game/items/Carryable.h"

#include "tests/game/items/CarryingFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Properties = Collector::AnimationProperties;

// The member initialisers run from top to bottom and depend on it: the pool needs gold and logs,
// and collector and swarm are read from leader. Gold is pool entry 0; logs are entry 1 and marked
// carryable, which decides what a throw of them sends.
class CollectorTest : public itemstests::CarryingFixture {
protected:
    ScriptableFloat* gold = Value("gold", 0.0f);
    ScriptableFloat* logs = Value("logs", 0.0f);
    ItemsPool* pool = MakePhysicalPool({gold, logs}, 3, {false, true});
    ZUtilities::SFXPlayer* sfx = MakeSfxPlayer();
    engine::AudioClip* whoosh = Clip("whoosh");
    engine::AudioClip* plop = Clip("plop");
    GameObject* leader = MakeLeader(2);
    Collector* collector = leader->GetComponent<Collector>();
    EntourageManager* swarm = leader->GetComponent<EntourageManager>();
    GameObject* area = Make("Area");

    void SetUp() override {
        // The leader stays at the origin, so a throw at the area covers 10 along x, which the
        // landing checks rely on.
        area->GetTransform()->SetPosition({10, 0, 0});
        runtime->Step();  // every Start has run
    }

    // Runs frames until the collector has nothing in the air, or a few seconds passed.
    bool Land() {
        // The cap of 600 frames makes a flight that never ends fail the caller's assertion instead
        // of hanging the run.
        return runtime->StepUntil([this] { return collector->FlightsInProgress() == 0; }, 600);
    }

    // Both ends of the duration get the same number, so the length of a flight is known and its
    // timing can be checked.
    static Properties Fixed(float seconds) {
        Properties p;
        p.Duration = {seconds, seconds};
        return p;
    }
};

TEST_F(CollectorTest, OfARunOfThrowsTheFirstAndThirdMakeSounds) {
    collector->throwAnimationProperties.startAudioClip.Clip = whoosh;
    std::vector<bool> sounded;
    for (int i = 0; i < 4; ++i) {
        // LastID moves on when the player starts a sound, so a changed value means this throw was
        // heard.
        const int before = sfx->LastID();
        collector->Throw(gold, area->GetTransform());
        sounded.push_back(sfx->LastID() != before);
    }
    EXPECT_EQ(sounded, (std::vector<bool>{true, false, true, false}));
}

TEST_F(CollectorTest, APooledUnitFliesToTheTargetAndGoesBackToItsPool) {
    collector->throwAnimationProperties = Fixed(1.25f);
    int landed = 0;
    collector->Throw(gold, area->GetTransform(), [&] { ++landed; });
    EXPECT_EQ(FreeUnits(*pool, 0), 2) << "one unit is in the air";
    // The pool keeps a flying unit in takenUnits. The pointer stays usable after the landing,
    // since the unit is switched off and returned, not destroyed.
    GameObject* unit = pool->Items[0].pool.takenUnits.at(0).Get();
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->ActiveSelf());
    EXPECT_FALSE(unit->GetComponent<engine::Collider>()->Enabled()) << "no collisions on the way";
    EXPECT_FALSE(unit->GetComponent<engine::Rigidbody>()->IsKinematic()) << "free to spin";

    float highest = 0.0f;
    while (collector->FlightsInProgress() > 0) {
        runtime->Step();
        highest = std::max(highest, unit->GetTransform()->Position().y);
        // The callback must run in the very frame in which the flight count drops to 0, neither
        // earlier nor later.
        ASSERT_EQ(landed, collector->FlightsInProgress() == 0 ? 1 : 0);
    }
    EXPECT_EQ(landed, 1);
    // The arc's control point stands 12 to 15 above the midpoint; the curve reaches half of it.
    EXPECT_GE(highest, 6.0f - 0.1f);
    // The lower bound has 0.1 of slack because two frames may straddle the peak and miss 12 / 2 =
    // 6 by a little. No sample can lie above 15 / 2 = 7.5, so this bound has none.
    EXPECT_LE(highest, 7.5f);
    const Vector3 at = unit->GetTransform()->Position();
    EXPECT_NEAR(at.x, 10.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    EXPECT_FALSE(unit->ActiveSelf());
    EXPECT_EQ(FreeUnits(*pool, 0), 3);
    // At the landing the way left to the target has length 0; dividing by that would leave NaN or
    // infinity in the spin.
    const Vector3 spin = unit->GetComponent<engine::Rigidbody>()->AngularVelocity();
    EXPECT_TRUE(std::isfinite(spin.x) && std::isfinite(spin.y) && std::isfinite(spin.z))
        << "landing on the target leaves no spin axis";
}

TEST_F(CollectorTest, ThrowingACarriedKindFliesTheCarriedObjectAndDeliversItsCarryable) {
    GameObject* crate = Physical("Crate", {0, 0, 5});
    auto* carryable = crate->AddComponent<Carryable>();
    carryable->id = "Crate";
    carryable->itemType = logs;
    // The id is set before this step, so the crate looks up its state under its own key when it
    // starts.
    runtime->Step();
    carryable->Carry(1, true);
    ASSERT_EQ(swarm->GetCarriedObject(), crate);
    ASSERT_EQ(engine::Settings::GetInt(carryable->CarriedKey()), 1);

    int landed = 0;
    // Logs are marked carryable, so the throw takes the object the swarm holds. Swarm, crate and
    // stored state are all settled before any frame runs, so a load in the middle of the flight
    // would already find the crate delivered.
    collector->Throw(logs, area->GetTransform(), [&] { ++landed; });
    EXPECT_FALSE(swarm->IsCarrying());
    EXPECT_EQ(swarm->GetCarriedObject(), nullptr);
    EXPECT_EQ(crate->GetTransform()->Parent(), nullptr);
    EXPECT_FALSE(carryable->IsCarried());
    EXPECT_TRUE(carryable->IsDelivered());
    EXPECT_EQ(engine::Settings::GetInt(carryable->CarriedKey()), Carryable::kDelivered);
    EXPECT_EQ(FreeUnits(*pool, 1), 3) << "no pooled unit was taken";

    ASSERT_TRUE(Land());
    EXPECT_EQ(landed, 1);
    EXPECT_FALSE(crate->ActiveSelf()) << "it is used up once it lands";
    EXPECT_NEAR(crate->GetTransform()->Position().x, 10.0f, 1e-4f);

    // The level loaded again: the crate is neither carried again nor lying there to be delivered twice.
    GameObject* again = Physical("Crate", {0, 0, 5});
    auto* reloaded = again->AddComponent<Carryable>();
    // The same id in the same level gives the same key, so this crate finds the delivered state
    // stored by the first one and switches itself off.
    reloaded->id = "Crate";
    reloaded->itemType = logs;
    runtime->Step();
    EXPECT_FALSE(again->ActiveSelf());
    EXPECT_FALSE(reloaded->IsCarried());
    EXPECT_FALSE(swarm->IsCarrying());
}

TEST_F(CollectorTest, TheObjectGrowsOverTheFirstFifthAndShrinksAwayOverTheLast) {
    const float duration = 1.25f;
    collector->throwAnimationProperties = Fixed(duration);
    collector->Throw(gold, area->GetTransform());
    GameObject* unit = pool->Items[0].pool.takenUnits.at(0).Get();
    // Read with no frame since the throw, so t in the loop is the flight's own progress from 0 to
    // 1.
    const float start = engine::Time::GameTime();
    EXPECT_FLOAT_EQ(unit->GetTransform()->LocalScale().x, 0.0f) << "it takes off from nothing";

    bool sawGrowing = false, sawFull = false, sawShrinking = false;
    while (collector->FlightsInProgress() > 0) {
        runtime->Step();
        // On the landing frame the unit is already back in its pool and t may have passed 1, so
        // the curve no longer applies.
        if (collector->FlightsInProgress() == 0) break;
        const float t = (engine::Time::GameTime() - start) / duration;
        const Vector3 scale = unit->GetTransform()->LocalScale();
        ASSERT_FLOAT_EQ(scale.x, scale.y);
        ASSERT_FLOAT_EQ(scale.x, scale.z);
        SCOPED_TRACE("t = " + std::to_string(t));
        if (t < 0.2f) {
            // Growth is linear: at t = 0.1 the scale is 0.1 / 0.2 = 0.5.
            EXPECT_NEAR(scale.x, t / 0.2f, 1e-4f);
            sawGrowing = true;
        } else if (t < 0.8f) {
            EXPECT_FLOAT_EQ(scale.x, 1.0f);
            sawFull = true;
        } else {
            // The mirror image of the growth: at t = 0.9 the scale is 1 - 0.1 / 0.2 = 0.5.
            EXPECT_NEAR(scale.x, 1.0f - (t - 0.8f) / 0.2f, 1e-4f);
            sawShrinking = true;
        }
    }
    // Makes sure each phase was sampled at least once; the first and last take only 0.25 s each of
    // the 1.25 s.
    EXPECT_TRUE(sawGrowing && sawFull && sawShrinking);
    EXPECT_FLOAT_EQ(unit->GetTransform()->LocalScale().x, 0.0f) << "it lands as nothing";
}

TEST_F(CollectorTest, ACollectedPieceLandsInTheCollectorAndIsPutAwayWithItsColliderOn) {
    collector->collectAnimationProperties.startAudioClip.Clip = whoosh;
    collector->collectAnimationProperties.endAudioClip.Clip = plop;
    // Moved off the origin, so that landing at z = -3 proves the flight aims at the collector.
    leader->GetTransform()->SetPosition({0, 0, -3});
    GameObject* piece = Physical("Leaf", {4, 0, 4});
    std::vector<std::string> journal;
    int soundsAtLanding = -1;
    collector->OnCollectItemComplete.AddListener([&] {
        journal.push_back("complete");
        EXPECT_TRUE(piece->ActiveSelf()) << "put away after the listeners";
    });
    const int before = sfx->LastID();
    // On landing this callback runs before OnCollectItemComplete and before the landing sound, and
    // the piece stays active until the listeners are done with it.
    collector->Collect(piece->GetComponent<engine::Collider>(), [&] {
        journal.push_back("finished");
        soundsAtLanding = sfx->LastID() - before;
    });
    EXPECT_EQ(sfx->LastID() - before, 1) << "the take-off sound";

    ASSERT_TRUE(Land());
    EXPECT_EQ(journal, (std::vector<std::string>{"finished", "complete"}));
    EXPECT_EQ(soundsAtLanding, 1) << "the landing sound comes last";
    EXPECT_EQ(sfx->LastID() - before, 2);
    EXPECT_FALSE(piece->ActiveSelf());
    EXPECT_TRUE(piece->GetComponent<engine::Collider>()->Enabled());
    const Vector3 at = piece->GetTransform()->Position();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.z, -3.0f, 1e-4f);
}

TEST_F(CollectorTest, AFlightFollowsItsTargetAndKeepsItsLastPlaceOnceTheTargetIsGone) {
    collector->throwAnimationProperties = Fixed(1.0f);
    GameObject* mover = Make("Mover");
    mover->GetTransform()->SetPosition({5, 0, 0});
    collector->Throw(gold, mover->GetTransform());
    GameObject* unit = pool->Items[0].pool.takenUnits.at(0).Get();
    runtime->StepSeconds(0.5);
    mover->GetTransform()->SetPosition({-6, 2, 1});
    // The flight reads its target's position as it runs, so it needs this frame to learn the new
    // place. Without it the last place known would still be {5, 0, 0}.
    runtime->Step();
    runtime->Destroy(mover);
    ASSERT_TRUE(Land());
    const Vector3 at = unit->GetTransform()->Position();
    EXPECT_NEAR(at.x, -6.0f, 1e-4f);
    EXPECT_NEAR(at.y, 2.0f, 1e-4f);
    EXPECT_NEAR(at.z, 1.0f, 1e-4f);
}

// Nothing can fly: the units are already out of the inventory, so the throw counts as landed at
// once instead of leaving its area waiting for a delivery that never comes.
TEST_F(CollectorTest, AThrowWithNothingToFlyLandsAtOnce) {
    struct Case {
        const char* name;
        ScriptableFloat* resource;
        bool target;
    };
    const Case cases[] = {
        {"no resource", nullptr, true},
        {"nowhere to throw", gold, false},
        {"a carried kind while nothing is carried", logs, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that every one has to log its own error.
        log.Clear();
        int landed = 0;
        // No frame runs before the checks: the callback must have been called by the time Throw
        // returns.
        collector->Throw(c.resource, c.target ? area->GetTransform() : nullptr, [&] { ++landed; });
        EXPECT_EQ(landed, 1);
        EXPECT_EQ(collector->FlightsInProgress(), 0u);
        EXPECT_GT(log.Count(engine::Log::Level::Error), 0u);
    }
    // The case without a target names gold, yet it must not take a unit out of the pool either.
    EXPECT_EQ(FreeUnits(*pool, 0), 3);
}

TEST_F(CollectorTest, AnExhaustedPoolLandsTheThrowAtOnce) {
    // The fixture's pools have a fixed size, so these three throws use up the gold units and a
    // fourth finds none.
    for (int i = 0; i < 3; ++i) collector->Throw(gold, area->GetTransform());
    int landed = 0;
    collector->Throw(gold, area->GetTransform(), [&] { ++landed; });
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(collector->FlightsInProgress(), 3u);
}

TEST_F(CollectorTest, AnObjectDestroyedOnTheWayStillCountsAsLanded) {
    int landed = 0;
    GameObject* piece = Physical("Leaf", {4, 0, 4});
    collector->Collect(piece->GetComponent<engine::Collider>(), [&] { ++landed; });
    runtime->StepSeconds(0.3);
    runtime->Destroy(piece);
    ASSERT_TRUE(Land());
    EXPECT_EQ(landed, 1);
}

TEST_F(CollectorTest, DeactivatingTheCollectorLandsEveryFlightAtOnce) {
    collector->throwAnimationProperties.endAudioClip.Clip = plop;
    int landed = 0;
    collector->Throw(gold, area->GetTransform(), [&] { ++landed; });
    collector->Throw(gold, area->GetTransform(), [&] { ++landed; });
    runtime->StepSeconds(0.3);
    // Taken just before the switch-off, because the landing clip is set and would otherwise play
    // for both flights.
    const int sounds = sfx->LastID();
    leader->SetActive(false);
    EXPECT_EQ(landed, 2);
    EXPECT_EQ(collector->FlightsInProgress(), 0u);
    EXPECT_EQ(FreeUnits(*pool, 0), 3);
    EXPECT_EQ(sfx->LastID(), sounds) << "no landing sounds for flights cut short";

    // The leader is still inactive, so this throw ends like one with nothing to fly: the callback
    // runs at once and no unit leaves the pool.
    collector->Throw(gold, area->GetTransform(), [&] { ++landed; });
    EXPECT_EQ(landed, 3) << "an inactive collector cannot fly anything";
    EXPECT_EQ(FreeUnits(*pool, 0), 3);
}

TEST_F(CollectorTest, DestroyingTheCollectorPutsItsUnitsBackWithoutCallingAnyone) {
    int landed = 0;
    collector->Throw(gold, area->GetTransform(), [&] { ++landed; });
    runtime->StepSeconds(0.3);
    // Deactivating lands each flight and calls back; destroying drops the callbacks but still
    // returns the units. The 2 seconds that follow give a late callback time to show itself.
    runtime->Destroy(leader);
    runtime->Step();
    runtime->StepSeconds(2.0);
    EXPECT_EQ(landed, 0);
    EXPECT_EQ(FreeUnits(*pool, 0), 3);
    EXPECT_FALSE(pool->Items[0].pool.pool.back()->ActiveSelf());
}

TEST_F(CollectorTest, TheSwarmOnTheSameObjectIsFoundWhenItFirstRuns) {
    // MakeLeader never hands the swarm to the collector, so the collector must have looked it up
    // itself.
    EXPECT_EQ(collector->GetEntourageManager(), swarm);
}

}  // namespace
