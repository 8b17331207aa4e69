/*
 * Loads one scene from the content folder and checks that the values written there reach the
 * areas, carryables and pickup parts, that fields left out keep their defaults, and that events
 * bound in content take effect. SetUp loads the scene before each test but does not step it, so
 * most fields are read just as the load left them. A test steps the runtime before it reads or
 * does something that relies on start-up.
 */
#include "game/items/Carryable.h"
#include "game/items/Collector.h"
#include "game/items/InteractableArea.h"
#include "game/items/InteractableAreaUI.h"
#include "game/items/Pickable.h"
#include "game/items/PickupHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Text.h"

#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const std::string kContent =
    (std::filesystem::path(__FILE__).parent_path() / "fixtures" / "content").string();

class AreasContentTest : public testsupport::RuntimeTest {
protected:
    engine::SceneManager& scenes = engine::SceneManager::Install(*runtime, kContent);

    void SetUp() override {
        const engine::SceneLoadResult result = scenes.LoadSceneFile(kContent + "/scenes/Areas.scene.json");
        // A fatal failure in SetUp keeps the test body from running, so the tests can take a
        // loaded scene for granted. The list is checked first because front() on an empty one is
        // undefined.
        ASSERT_TRUE(result.Succeeded()) << (result.errors.empty() ? "" : result.errors.front().message);
    }
};

TEST_F(AreasContentTest, AreasAndTheirDisplayAreConfiguredByContent) {
    auto* area = runtime->FindFirst<InteractableArea>();
    ASSERT_NE(area, nullptr);
    // One bit per layer: 24 is 8 + 16, so layers 3 and 4.
    EXPECT_EQ(area->layerMask, 24u);
    ASSERT_EQ(area->standingAreaSRs.size(), 1u);
    EXPECT_EQ(area->standingAreaSRs[0]->GetGameObject()->Name(), "Marking");
    EXPECT_EQ(area->normalColor, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(area->insideColor, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(area->enterAnimationEasingType.Easing, ZUtilities::MotionType::EaseOutBack);
    EXPECT_EQ(area->exitAnimationEasingType.Easing, ZUtilities::MotionType::EaseIn)
        << "left out: the default";
    EXPECT_FLOAT_EQ(area->enterAnimationScale.x, 1.2f);
    EXPECT_EQ(area->OnAreaEntered.BindingCount(), 1u);
    // The scale below is read after this step, unlike the fields above, which come straight from
    // the load.
    runtime->Step();
    EXPECT_FLOAT_EQ(area->HudNormalScale().x, 2.0f);

    auto* ui = runtime->FindFirst<InteractableAreaUI>();
    ASSERT_NE(ui, nullptr);
    InteractableAreaInfo info;
    // An item without a resource but with an amount is enough for a row, and 4.0 is written as a
    // plain 4.
    info.items.emplace_back(nullptr, 4.0f);
    // Raised by hand in place of the area; the display answers because content has tied it to this
    // event, and it puts the row under its own panel.
    area->UpdateVisuals.Invoke(info);
    ASSERT_EQ(ui->Rows().size(), 1u);
    EXPECT_EQ(ui->Rows()[0]->text->GetText(), "4");
    EXPECT_EQ(ui->Rows()[0]->GetTransform()->Parent(), ui->panelUI.Get());
}

TEST_F(AreasContentTest, CarryablesPickablesAndTheLeadersPartsAreConfiguredByContent) {
    auto* carryable = runtime->FindFirst<Carryable>();
    ASSERT_NE(carryable, nullptr);
    EXPECT_EQ(carryable->id, "Crumb");
    EXPECT_EQ(carryable->amount, 2);
    // The carryable's own id and that of its resource are two separate things, here Crumb and log.
    ASSERT_NE(carryable->GetResource(), nullptr);
    EXPECT_EQ(carryable->GetResource()->GetID(), "log");
    // The reference in content must resolve to the very area in the scene, not to a copy of it.
    EXPECT_EQ(carryable->interactableArea.Get(), runtime->FindFirst<InteractableArea>());

    auto* collector = runtime->FindFirst<Collector>();
    ASSERT_NE(collector, nullptr);
    // Throwing and collecting each have their own set of values, so a peak height is checked in
    // both.
    const Collector::AnimationProperties& thrown = collector->throwAnimationProperties;
    EXPECT_FLOAT_EQ(thrown.Duration.Min, 1.0f);
    EXPECT_FLOAT_EQ(thrown.ScaleUpEndPoint, 0.1f);
    EXPECT_FLOAT_EQ(thrown.ScaleDownStartPoint, 0.8f) << "left out: the default";
    EXPECT_FLOAT_EQ(thrown.PeekHeight.Max, 4.0f);
    EXPECT_EQ(thrown.Easing.Easing, ZUtilities::MotionType::Linear);
    EXPECT_FLOAT_EQ(collector->collectAnimationProperties.PeekHeight.Min, 12.0f);

    auto* handler = runtime->FindFirst<PickupHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_FLOAT_EQ(handler->detectionRadius, 2.0f);
    EXPECT_EQ(handler->layer, 64u);
    EXPECT_EQ(handler->OnItemPicked.BindingCount(), 1u);

    auto* pickable = runtime->FindFirst<Pickable>();
    ASSERT_NE(pickable, nullptr);
    // With this off the component outlives the pickup, so the object can still be asked for its
    // layer below.
    EXPECT_FALSE(pickable->destroyBehaviourOnPickup);
    runtime->Step();
    // The pickup moves the object to another layer and runs the OnPickup event bound in content,
    // all within this call.
    EXPECT_TRUE(pickable->AttemptToPickup());
    EXPECT_EQ(pickable->GetGameObject()->Layer(), 7);
    EXPECT_FALSE(runtime->FindFirst<InteractableArea>()->IsActive()) << "OnPickup switched the area off";
}

}  // namespace
