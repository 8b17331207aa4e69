/*
 * Follows a change of a value from the request to the display: Animate hands flight data to the
 * coordinator, which starts a trail on the matching animator, and the display counts when units
 * land or leave. The fixture wires this chain by hand, and Flight makes the request data with
 * callbacks that can write to a journal. Tests then run the clock and read the display, the number
 * of running trails and the pools. The two steps are separate: Add or Deduct changes the value,
 * Animate launches the flight.
 */
#include "engine/core/Time.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"
#include "tests/values/DisplayTestSupport.h"
#include "tests/values/ValueTestSupport.h"
#include "values/FloatUnitTrailAnimationData.h"
#include "values/animations/EffectController.h"
#include "values/animations/FloatAnimationCoordinator.h"
#include "values/animations/FloatGainFlights.h"
#include "values/animations/FloatUnitTrailAnimator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using valuetests::Configure;

// The HUD's flight machinery: a coordinator listening to a value, a trail animator with one pooled
// unit and one pooled effect under the canvas, and the value's main display.
class FloatAnimationsTest : public valuetests::DisplayTest {
protected:
    // Owned by the fixture and referred to by display and coordinator; the base TearDown destroys
    // the runtime, and them with it, before this member goes.
    ScriptableFloat value;
    ScriptableFloatUIText* display = nullptr;
    FloatUnitTrailAnimator* animator = nullptr;
    FloatAnimationCoordinator* coordinator = nullptr;
    engine::RectTransform* spot = nullptr;
    EffectController* effect = nullptr;

    void SetUp() override {
        DisplayTest::SetUp();
        Configure(value, "Crumbs", 0);
        value.mainColor = engine::Color(1, 0.5f, 0, 1);
        display = TextDisplay(value, {300, 800});
        spot = Rect("Spot", nullptr, {0, -400});

        // At 1080 units this is the canvas width the animator measures flights against.
        engine::RectTransform* flights = Rect("Flights", nullptr, {0, 0}, {1080, 1920});
        engine::GameObject* unit = Rect("Unit", flights->GetTransform(), {0, 0})->GetGameObject();
        unit->AddComponent<engine::Image>();
        auto* unitPart = unit->AddComponent<FloatAnimationUnit>();
        unitPart->mainRT = unit->GetComponent<engine::RectTransform>();
        unitPart->mainImage = unit->GetComponent<engine::Image>();
        engine::GameObject* effectObject = Make("Effect", flights->GetTransform());
        auto* particles = effectObject->AddComponent<engine::ParticleEffect>();
        auto* trail = effectObject->AddComponent<engine::TrailRenderer>();
        effect = effectObject->AddComponent<EffectController>();
        effect->mainPS = particles;
        effect->trailRenderers = {trail};
        effect->maximumLifeTime = 0.5f;

        engine::GameObject* host = Make("Animator", flights->GetTransform());
        // Keeps the components from being enabled while their fields are still empty; the host is
        // activated again once pools, values and animators are set.
        host->SetActive(false);
        animator = host->AddComponent<FloatUnitTrailAnimator>();
        animator->canvas = flights;
        // One unit is enough for a small gain; the loss test takes three, so the pool also has to
        // supply more than it was given.
        animator->unitsPool.pool = {unitPart};
        animator->unitsPool.poolHolder = flights->GetTransform();
        animator->effectsPool.pool = {effect};
        animator->effectsPool.poolHolder = flights->GetTransform();
        coordinator = host->AddComponent<FloatAnimationCoordinator>();
        coordinator->floatsToListenTo = {&value};
        coordinator->animators = {animator};
        host->SetActive(true);
        runtime->Step();
    }

    // The sign of the change decides between a gain and a loss. The callbacks hold the journal's
    // address, so it must live until the flight ends; with null they do nothing.
    std::shared_ptr<FloatUnitTrailAnimationData> Flight(float change,
                                                        std::vector<std::string>* journal = nullptr) {
        auto data = std::make_shared<FloatUnitTrailAnimationData>(
            0.0f, change, spot, true, false,
            [journal] {
                if (journal) journal->push_back("complete");
            },
            [journal] {
                if (journal) journal->push_back("all spawned");
            },
            [journal] {
                if (journal) journal->push_back("first spawned");
            });
        return data;
    }
};

TEST_F(FloatAnimationsTest, AGainShowsOnTheDisplayOnlyOnceItsFirstUnitLands) {
    // The second argument hides the rise from the display, which stays at 0 until the flight makes
    // it count.
    value.Add(3, true);
    value.Animate(Flight(3));
    EXPECT_EQ(animator->RunningTrails(), 1);
    const double started = engine::Time::GameTimeExact();
    bool landedShown = false;
    double firstCountAt = -1;
    // Runs for 3 s of game time and keeps the first moment the display leaves 0, as well as
    // whether "3" was ever shown.
    while (engine::Time::GameTimeExact() - started < 3.0) {
        runtime->Step();
        if (firstCountAt < 0 && display->GetDisplayedValue() > 0.0f)
            firstCountAt = engine::Time::GameTimeExact();
        landedShown = landedShown || Shown(*display) == "3";
    }
    // The unit pops for 0.1 s and then flies the 1200 units from the spot to the icon (about
    // 1.1 canvas widths, a second per width) before the display begins to count.
    ASSERT_GT(firstCountAt, 0);
    // Spot at (0, -400) and icon at (200, 800) are about 1217 units apart, or 1.13 widths of 1080.
    // With the 0.1 s pop the count starts after some 1.2 s, so 1.0 leaves a margin.
    EXPECT_GT(firstCountAt - started, 1.0);
    EXPECT_TRUE(landedShown);
    EXPECT_EQ(animator->RunningTrails(), 0);
    EXPECT_EQ(animator->unitsPool.takenUnits.size(), 0u) << "every unit is back in its pool";
}

TEST_F(FloatAnimationsTest, CallbacksComeInOrderAndAnUnmatchedRequestIsIgnored) {
    std::vector<std::string> journal;
    // Built as the base class with the same value and a real change, so the type alone is what
    // keeps it from flying.
    value.Animate(std::make_shared<FloatAnimationData>(0.0f, 5.0f, engine::Callback<>{}));
    EXPECT_EQ(animator->RunningTrails(), 0) << "a base request matches no animator exactly";
    value.Animate(Flight(0));
    EXPECT_EQ(animator->RunningTrails(), 0) << "no change, no flight";

    value.Add(1, true);
    value.Animate(Flight(1, &journal));
    // Long enough to spawn the single unit, which is both the first and the last, but too short
    // for it to land.
    runtime->StepSeconds(0.2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first spawned", "all spawned"}));
    runtime->StepSeconds(3.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"first spawned", "all spawned", "complete"}));
}

TEST_F(FloatAnimationsTest, ALossSendsWholeUnitsAwayAndCountsDownAsTheFirstLeaves) {
    value.Set(10, false);
    EXPECT_EQ(Shown(*display), "10");
    // The value drops at once while the display is meant to hold 10 until a unit leaves.
    value.Deduct(3.7f, true, true);
    value.Animate(Flight(-3.7f));
    runtime->StepSeconds(0.05);
    // The count is cut to whole units, not rounded: 3.7 would otherwise give 4.
    EXPECT_EQ(animator->unitsPool.takenUnits.size(), 3u) << "3.7 units leave as 3 icons";
    runtime->StepSeconds(0.7);
    EXPECT_LT(display->GetDisplayedValue(), 10.0f) << "a loss counts down once the first unit leaves";
}

TEST_F(FloatAnimationsTest, TheTrailIsAsLongAsTheUnitsAllow) {
    struct Case {
        // Ten times the change makes the trail four times as long, from 0.25 s to 1 s, so a purely
        // proportional rule would fail here.
        float change;
        float trailTime;
    } cases[] = {{1, 0.25f}, {10, 1.0f}, {5, 0.6f}};
    for (const Case& c : cases) {
        value.Animate(Flight(c.change));
        EXPECT_NEAR(effect->trailRenderers[0]->time, c.trailTime, 1e-5f) << c.change;
        // Lets the flight end and the only pooled effect return, so that the next case is given
        // the same one and its trail can be read through effect.
        runtime->StepSeconds(4.0);
    }
}

TEST_F(FloatAnimationsTest, ParticlesStartInOneOfTwoShadesOfTheValueColour) {
    // Red gives two start colours: itself at alpha 0.6, and a mix halfway to white, (1, 0.5, 0.5),
    // at alpha 0.5.
    effect->SetColor(engine::Color(1, 0, 0, 1));
    engine::ParticleEffect& particles = *effect->mainPS;
    EXPECT_TRUE(particles.randomBetweenTwoColors);
    EXPECT_EQ(particles.startColor, engine::Color(1, 0, 0, 0.6f));
    EXPECT_EQ(particles.secondStartColor, engine::Color(1, 0.5f, 0.5f, 0.5f));
    particles.Emit(60);
    int first = 0, second = 0;
    for (const engine::ParticleEffect::Particle& p : particles.Particles()) {
        first += p.color == particles.startColor ? 1 : 0;
        second += p.color == particles.secondStartColor ? 1 : 0;
    }
    // The sum shows that a particle takes one of the two colours exactly and never a blend. The
    // choice is random, so the lower bounds sit far below the 30 an even split would give.
    EXPECT_EQ(first + second, 60);
    EXPECT_GT(first, 5);
    EXPECT_GT(second, 5);
}

TEST_F(FloatAnimationsTest, GainFlightsRevealHiddenRisesAndCountHiddenFallsDown) {
    auto* flights = Make("Gains")->AddComponent<FloatGainFlights>();
    // Switched off while its fields are set, so that enabling it again finds the value and the
    // starting point in place.
    flights->GetGameObject()->SetActive(false);
    flights->values = {&value};
    flights->pointOfInterest = spot;
    flights->GetGameObject()->SetActive(true);

    value.Add(2, false);
    EXPECT_EQ(animator->RunningTrails(), 0) << "a visible change is the display's own";
    // A hidden rise starts a flight without a call to Animate from the test. The label stays at
    // the visible 2 until the unit lands and then goes to 4.
    value.Add(2, true);
    EXPECT_EQ(animator->RunningTrails(), 1);
    EXPECT_EQ(Shown(*display), "2");
    runtime->StepSeconds(3.0);
    EXPECT_EQ(Shown(*display), "4");

    // The hidden fall from 4 to 1 starts no trail, yet the label must still reach 1, so the
    // display has to be told to count down directly.
    value.Add(-3, true);
    EXPECT_EQ(animator->RunningTrails(), 0) << "a fall does not fly";
    runtime->StepSeconds(1.0);
    EXPECT_EQ(Shown(*display), "1");
}

}  // namespace
