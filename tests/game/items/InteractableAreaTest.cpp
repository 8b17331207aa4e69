/*
 * Checks the two things an InteractableArea keeps track of, whether it is active and which
 * colliders are inside, and how they drive the scale of its marking, the colour of its sprites and
 * the scale of its display. Colliders are handed straight to OnTriggerEnter and OnTriggerExit,
 * which fixes the order of events exactly, except in the one test that runs a physics world.
 * Animated changes get game time to finish before the end state is compared, while changes made at
 * once are compared without a step in between. What listeners were told is gathered in entered and
 * left.
 */
#include "game/items/InteractableArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"

#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};

// The tolerance is absolute, which suits the colours and scales compared here, none of them far
// above 2.
bool Near(float a, float b) { return std::abs(a - b) <= 1e-5f; }

::testing::AssertionResult ColorIs(const Color& actual, const Color& expected) {
    if (Near(actual.r, expected.r) && Near(actual.g, expected.g) && Near(actual.b, expected.b) &&
        Near(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    // Spells out both colours on a failure, where a plain bool would only say that they differ.
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ", " << actual.a << "), expected (" << expected.r << ", "
                                         << expected.g << ", " << expected.b << ", " << expected.a << ")";
}

::testing::AssertionResult ScaleIs(const Vector3& actual, const Vector3& expected) {
    if (Near(actual.x, expected.x) && Near(actual.y, expected.y) && Near(actual.z, expected.z))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "scale (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

// An area with its marking (two coloured sprites) and a display at scale 2, as content makes it.
class InteractableAreaTest : public testsupport::RuntimeTest {
protected:
    GameObject* object = Make("Area");
    engine::Transform* marking = Make("Marking", object->GetTransform())->GetTransform();
    engine::SpriteRenderer* inner = marking->GetGameObject()->AddComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* outer = Make("Outer", marking)->AddComponent<engine::SpriteRenderer>();
    engine::Transform* hud = Make("Hud", object->GetTransform())->GetTransform();
    // Initialised after the marking, sprites and display that MakeArea wires up. Its listeners
    // write to entered and left, which are constructed later still; that works because they run
    // only on trigger moments, after the fixture is complete.
    InteractableArea* area = MakeArea();
    std::vector<GameObject*> entered;
    std::vector<GameObject*> left;

    InteractableArea* MakeArea() {
        // The area takes the display's own scale as the size to come back to. With 2 instead of 1,
        // a return to that size can be told from a plain reset to 1.
        hud->SetLocalScale(Vector3(2.0f));
        auto* made = object->AddComponent<InteractableArea>();
        made->standingArea = marking;
        made->standingAreaSRs = {inner, outer};
        made->hud = hud;
        made->OnAreaEntered.AddListener([this](GameObject* o) { entered.push_back(o); });
        made->OnAreaLeft.AddListener([this](GameObject* o) { left.push_back(o); });
        return made;
    }

    // Lets the area start before a test uses it.
    void SetUp() override { runtime->Step(); }

    // A collider on `layer`, for handing to the area's trigger moments directly.
    engine::Collider* Walker(int layer = 3, const std::string& name = "Leader") {
        GameObject* walker = Make(name);
        // Layer 3 is the one that the default mask lets through, as 1 << 3 = 8.
        walker->SetLayer(layer);
        return walker->AddComponent<engine::BoxCollider>();
    }

    // Frames until `seconds` of game time have passed since `start`.
    void StepTo(float start, float seconds) {
        // Waits on game time, not on a number of frames, so it may stop up to one frame late; the
        // cap keeps a stuck clock from hanging the run.
        runtime->StepUntil([&] { return engine::Time::GameTime() >= start + seconds; }, 1000);
    }

    Vector3 Scale() const { return marking->LocalScale(); }
};

TEST_F(InteractableAreaTest, DefaultsAreThoseOfANewArea) {
    // Made without MakeArea, so its fields still hold their defaults.
    InteractableArea fresh;
    EXPECT_EQ(fresh.layerMask, 8u);
    EXPECT_TRUE(ColorIs(fresh.normalColor, kWhite));
    EXPECT_TRUE(ColorIs(fresh.insideColor, kYellow));
    EXPECT_FLOAT_EQ(fresh.enterAnimationDuration, 0.75f);
    EXPECT_FLOAT_EQ(fresh.exitAnimationDuration, 0.2f);
    EXPECT_TRUE(ScaleIs(fresh.enterAnimationScale, {1.1f, 1.0f, 1.1f}));
    EXPECT_EQ(fresh.enterAnimationEasingType.Easing, ZUtilities::MotionType::EaseOutElastic);
    ASSERT_TRUE(fresh.enterAnimationEasingType.Parameters.EaseInOutElastic.has_value());
    EXPECT_FLOAT_EQ(fresh.enterAnimationEasingType.Parameters.EaseInOutElastic->ElasticityPower, 0.4f);
    EXPECT_EQ(fresh.exitAnimationEasingType.Easing, ZUtilities::MotionType::EaseIn);
    ASSERT_TRUE(fresh.exitAnimationEasingType.Parameters.EaseInOut.has_value());
    EXPECT_EQ(fresh.exitAnimationEasingType.Parameters.EaseInOut->EasingPower, 2);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(ScaleIs(area->HudNormalScale(), Vector3(2.0f)));
}

// Bodies walking in and out of a real trigger volume.
TEST_F(InteractableAreaTest, OnlyCollidersOnTheMaskedLayersCountAsEnteringAndLeaving) {
    // Moving a body raises trigger moments only with a physics world present, which the other
    // tests do without.
    engine::PhysicsWorld::Install(*runtime);
    object->AddComponent<engine::BoxCollider>()->SetTrigger(true);
    struct Case {
        const char* name;
        std::uint32_t mask;
        int layer;
        bool counts;
    };
    const Case cases[] = {
        {"default mask, layer 3", 8u, 3, true},
        {"default mask, layer 0", 8u, 0, false},
        {"default mask, layer 4", 8u, 4, false},
        {"layers 1 and 5, layer 5", (1u << 1) | (1u << 5), 5, true},
        {"layers 1 and 5, layer 3", (1u << 1) | (1u << 5), 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mask has one bit per layer. Layers 1 and 5 give 2 + 32 = 34: layer 5 passes because
        // 34 & 32 is not 0, and layer 3 fails because 34 & 8 is 0.
        area->layerMask = c.mask;
        entered.clear();
        left.clear();
        GameObject* walker = Make("Walker");
        walker->SetLayer(c.layer);
        walker->GetTransform()->SetPosition({20, 0, 0});
        walker->AddComponent<engine::BoxCollider>();
        walker->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        // A frame spent outside first makes the move to the origin a real entry, not a collider
        // that was created inside.
        runtime->StepFrame(0.02);

        walker->GetTransform()->SetPosition({0, 0, 0});
        runtime->StepFrame(0.02);
        // The second frame leaves room for a trigger moment that arrives one frame after the move.
        runtime->StepFrame(0.02);
        EXPECT_EQ(entered, c.counts ? std::vector<GameObject*>{walker} : std::vector<GameObject*>{});
        EXPECT_EQ(area->HasCollidersInside(), c.counts);

        walker->GetTransform()->SetPosition({20, 0, 0});
        runtime->StepFrame(0.02);
        runtime->StepFrame(0.02);
        EXPECT_EQ(left, c.counts ? std::vector<GameObject*>{walker} : std::vector<GameObject*>{});
        EXPECT_FALSE(area->HasCollidersInside());
        runtime->Destroy(walker);
        // All cases share one area, so the leave animation must run out before the next walker
        // comes.
        runtime->StepSeconds(1.0);
    }
}

TEST_F(InteractableAreaTest, EnteringGrowsTheMarkingPastItsInsideScaleBeforeItSettles) {
    area->OnTriggerEnter(*Walker());
    const float start = engine::Time::GameTime();
    float widest = 0.0f;
    // The enter animation takes 0.75 s, so 0.8 s covers it. The width is sampled on every frame
    // because the overshoot is gone again by the end; the height must hold still throughout, as
    // the inside scale has 1 for y.
    while (engine::Time::GameTime() < start + 0.8f) {
        runtime->Step();
        widest = std::max(widest, Scale().x);
        EXPECT_FLOAT_EQ(Scale().y, 1.0f);
    }
    EXPECT_GT(widest, 1.1f + 0.01f) << "the elastic easing overshoots";
    EXPECT_TRUE(ScaleIs(Scale(), {1.1f, 1.0f, 1.1f}));
    EXPECT_TRUE(ColorIs(inner->color, kYellow));
    EXPECT_TRUE(ColorIs(outer->color, kYellow));
}

TEST_F(InteractableAreaTest, LeavingTakesTheOutsideLookEvenWithOthersStillInside) {
    engine::Collider* leader = Walker();
    engine::Collider* ant = Walker(3, "Ant");
    area->OnTriggerEnter(*leader);
    area->OnTriggerEnter(*ant);
    area->OnTriggerEnter(*leader);
    EXPECT_EQ(entered.size(), 3u) << "every entry is told, while active";
    runtime->StepSeconds(1.0);

    // The ant is still inside, yet this leave shrinks and whitens the marking: the look follows
    // the latest counted event, not whether the area is empty. The 0.3 s below outlast the exit
    // animation of 0.2 s.
    area->OnTriggerExit(*leader);
    EXPECT_EQ(left, (std::vector<GameObject*>{leader->GetGameObject()}));
    EXPECT_TRUE(area->HasCollidersInside()) << "a collider counted twice left once";
    runtime->StepSeconds(0.3);
    EXPECT_TRUE(ScaleIs(Scale(), Vector3(1.0f)));
    EXPECT_TRUE(ColorIs(inner->color, kWhite));
}

TEST_F(InteractableAreaTest, ALeaveOfAColliderNeverCountedIsStillToldButChangesNothing) {
    area->OnTriggerEnter(*Walker());
    runtime->StepSeconds(1.0);
    engine::Collider* stranger = Walker(3, "Stranger");
    // Unlike the leave of a counted collider, this one removes nobody, so no exit animation may
    // start in the 0.3 s that follow.
    area->OnTriggerExit(*stranger);
    EXPECT_EQ(left, (std::vector<GameObject*>{stranger->GetGameObject()}));
    runtime->StepSeconds(0.3);
    EXPECT_TRUE(ScaleIs(Scale(), {1.1f, 1.0f, 1.1f}));
    EXPECT_TRUE(ColorIs(inner->color, kYellow));
}

TEST_F(InteractableAreaTest, AnInactiveAreaShowsWhoIsInsideByColourOnlyAndGrowsWhenSwitchedOn) {
    area->Deactivate(true);
    EXPECT_TRUE(ScaleIs(Scale(), Vector3(0.0f)));
    EXPECT_TRUE(ScaleIs(hud->LocalScale(), Vector3(0.0f)));
    engine::Collider* leader = Walker();
    // While off, the area still records who is inside and animates the colour, but it tells no
    // listener and keeps the scale at 0. The record is what lets the Activate below settle on
    // yellow.
    area->OnTriggerEnter(*leader);
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(entered.empty());
    EXPECT_TRUE(ScaleIs(Scale(), Vector3(0.0f)));
    EXPECT_TRUE(ColorIs(inner->color, kYellow));

    area->Activate(false);
    EXPECT_TRUE(area->IsActive());
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(ScaleIs(Scale(), Vector3(1.0f))) << "switching on grows to full size, not the inside size";
    EXPECT_TRUE(ScaleIs(hud->LocalScale(), Vector3(2.0f)));
    EXPECT_TRUE(ColorIs(inner->color, kYellow)) << "somebody is inside";

    area->Deactivate(true);
    // The leave is recorded but neither told nor shown. The yellow can stay, since an animated
    // switch-on picks the colour afresh from who is inside.
    area->OnTriggerExit(*leader);
    EXPECT_TRUE(left.empty());
    EXPECT_FALSE(area->HasCollidersInside());
    runtime->StepSeconds(0.5);
    EXPECT_TRUE(ColorIs(inner->color, kYellow)) << "an inactive area keeps its look on a leave";
    EXPECT_TRUE(ScaleIs(Scale(), Vector3(0.0f)));
}

TEST_F(InteractableAreaTest, SwitchingOnWithNobodyInsideTakesTheNormalColour) {
    // Coloured by hand, so the white at the end must come from the switch-on and not from the
    // sprites' starting colour.
    inner->color = outer->color = kYellow;
    area->Deactivate(true);
    area->Activate(false);
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(ColorIs(inner->color, kWhite));
    EXPECT_TRUE(ColorIs(outer->color, kWhite));
}

TEST_F(InteractableAreaTest, SwitchingOffTwiceRunsTheShrinkOnce) {
    const float start = engine::Time::GameTime();
    area->Deactivate(false);
    EXPECT_FALSE(area->IsActive());
    // Half-way through the shrink of 0.2 s the exact scale depends on the easing, so only its
    // bounds are checked.
    StepTo(start, 0.1f);
    const float halfway = Scale().x;
    ASSERT_GT(halfway, 0.0f);
    ASSERT_LT(halfway, 1.0f);
    area->Deactivate(false);
    runtime->Step();
    EXPECT_LT(Scale().x, halfway);
    // A second run would start again from halfway and still be shrinking 0.2 s after the first.
    StepTo(start, 0.2f);
    EXPECT_TRUE(ScaleIs(Scale(), Vector3(0.0f)));
    EXPECT_TRUE(ScaleIs(hud->LocalScale(), Vector3(0.0f)));
}

TEST_F(InteractableAreaTest, SwitchingOffLetsTheColourGoOnAndSwitchingOnAtOnceLeavesColoursAlone) {
    area->OnTriggerEnter(*Walker());
    // After a single frame the change to yellow has only just begun, so finding full yellow later
    // proves that it ran on while the scale went to 0.
    runtime->Step();
    area->Deactivate(false);
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(ColorIs(inner->color, kYellow));
    EXPECT_TRUE(ScaleIs(Scale(), Vector3(0.0f)));

    // Blue is neither the normal nor the inside colour, so anything the area writes to the sprite
    // would show.
    inner->color = Color(0, 0, 1, 1);
    area->Activate(true);
    EXPECT_TRUE(ScaleIs(Scale(), Vector3(1.0f)));
    EXPECT_TRUE(ScaleIs(hud->LocalScale(), Vector3(2.0f)));
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(ColorIs(inner->color, Color(0, 0, 1, 1)));
    // An animated switch-on would normally set the colour by who is inside; on an area that is
    // already on it must not.
    area->Activate(false);
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(ColorIs(inner->color, Color(0, 0, 1, 1))) << "already on: nothing happens";
}

TEST_F(InteractableAreaTest, SwitchingAtOnceEndsAScaleStillAnimating) {
    area->OnTriggerEnter(*Walker());
    runtime->StepSeconds(0.1);
    // Setting the scale to 0 is not enough here: the growth is only 0.1 s into its 0.75 s, and if
    // left running it would write its own scale on the next frame and end at 1.1.
    area->Deactivate(true);
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(ScaleIs(Scale(), Vector3(0.0f))) << "the growth must not bring it back";
    EXPECT_TRUE(ScaleIs(hud->LocalScale(), Vector3(0.0f)));

    area->Activate(false);
    runtime->StepSeconds(0.1);
    area->Deactivate(false);
    runtime->StepSeconds(0.1);
    // By now the shrink has cut off the growth and has about 0.1 s left itself. Full size a second
    // later shows that it was stopped and did not merely lose one frame.
    area->Activate(true);
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(ScaleIs(Scale(), Vector3(1.0f))) << "nor the shrink take it away";
    EXPECT_TRUE(ScaleIs(hud->LocalScale(), Vector3(2.0f)));
}

TEST_F(InteractableAreaTest, AChangedColourShowsAtOnceOnlyWhenItApplies) {
    const Color red{1, 0, 0, 1};
    const Color green{0, 1, 0, 1};
    area->ChangeInsideColor(red);
    // A whole second passes before the check, so a colour change started by mistake would have had
    // time to show.
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(ColorIs(inner->color, kWhite)) << "nobody is inside";
    area->ChangeNormalColor(green);
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(ColorIs(inner->color, green));

    // The red set while nobody was inside was kept, and this entry puts it to use.
    area->OnTriggerEnter(*Walker());
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(ColorIs(inner->color, red));
    const Color blue{0, 0, 1, 1};
    // With somebody inside the new colour shows without another entry, and the marking keeps its
    // inside scale.
    area->ChangeInsideColor(blue);
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(ColorIs(inner->color, blue));
    EXPECT_TRUE(ScaleIs(Scale(), {1.1f, 1.0f, 1.1f}));
}

TEST_F(InteractableAreaTest, HidingShrinksTheMarkingButLeavesTheAreaOn) {
    const float start = engine::Time::GameTime();
    area->HideStandingArea();
    StepTo(start, 0.3f);
    EXPECT_GT(Scale().x, 0.0f) << "the hide takes 0.35 s";
    // One check falls before the end of the hide and one just after it, which holds its length
    // between 0.3 s and 0.36 s, longer than the 0.2 s of a switch-off.
    StepTo(start, 0.36f);
    EXPECT_TRUE(ScaleIs(Scale(), Vector3(0.0f)));
    EXPECT_TRUE(area->IsActive());
    EXPECT_TRUE(ScaleIs(hud->LocalScale(), Vector3(2.0f)));
    // Hiding is not switching off: the display keeps its size and entries are still told to
    // listeners.
    area->OnTriggerEnter(*Walker());
    EXPECT_EQ(entered.size(), 1u);
}

TEST_F(InteractableAreaTest, AColliderDestroyedInsideNoLongerCounts) {
    engine::Collider* leader = Walker();
    area->OnTriggerEnter(*leader);
    area->Deactivate(true);
    // Nobody calls OnTriggerExit for the destroyed collider, so the area has to notice by itself
    // that it is gone. Otherwise the switch-on below would turn the marking yellow for nobody.
    runtime->Destroy(leader->GetGameObject());
    runtime->Step();
    EXPECT_FALSE(area->HasCollidersInside());
    area->Activate(false);
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(ColorIs(inner->color, kWhite));
}

TEST_F(InteractableAreaTest, AnAreaWithoutMarkingsOrDisplayStillWorks) {
    GameObject* bare = Make("Bare");
    // No marking, sprites or display are assigned, so each animated path has to cope with having
    // nothing to animate, and to do so without logging an error.
    auto* plain = bare->AddComponent<InteractableArea>();
    runtime->Step();
    plain->OnTriggerEnter(*Walker());
    plain->Deactivate(false);
    plain->Activate(false);
    plain->HideStandingArea();
    runtime->StepSeconds(1.0);
    EXPECT_TRUE(plain->IsActive());
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u);
}

TEST_F(InteractableAreaTest, OnAnInactiveObjectTheEndStateIsTakenAtOnce) {
    object->SetActive(false);
    // An inactive object cannot run the routine that would animate the change, so the request has
    // to jump to its end. The checks follow with no step in between.
    area->Deactivate(false);
    EXPECT_TRUE(ScaleIs(Scale(), Vector3(0.0f)));
    EXPECT_TRUE(ScaleIs(hud->LocalScale(), Vector3(0.0f)));
    // The same holds for switching on, including the colour, which an animated switch-on also
    // sets.
    area->Activate(false);
    EXPECT_TRUE(ScaleIs(Scale(), Vector3(1.0f)));
    EXPECT_TRUE(ColorIs(inner->color, kWhite));
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 0u) << "no routine was asked of an inactive object";
}

}  // namespace
