/*
 * Checks how requirement panels are arranged on the screen when several are in view: overlapping
 * ones are moved apart, distant ones shrink, and the layout takes over the placing that each
 * panel's own follower does otherwise. The panels stand at chosen depths before a fixed camera, so
 * distances can be worked out by hand. Two frames are stepped before positions or scales are read.
 */
#include "game/ui/RequirementPanelsLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/items/InteractableAreaUI.h"
#include "kit/utilities/ui/UIFollowWorld.h"

#include "tests/support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::GameObject;

// A camera looking down the Z axis and requirement panels made as Hud/RequirementPanel makes
// them, each over a point of the world, with rows of 300 x 92 canvas units.
class RequirementPanelsLayoutTest : public testsupport::RuntimeTest {
protected:
    RequirementPanelsLayout* layout = nullptr;

    void SetUp() override {
        // Fixes a portrait screen before the UI is installed, so the overlaps do not depend on the
        // machine running the test.
        engine::Screen::SetSize(540, 960);
        engine::UiSystem::Install(*runtime);
        GameObject* eye = Make("Camera");
        // At z = -10 the camera is z + 10 away from a point straight ahead: a panel at z = 5 is 15
        // away.
        eye->GetTransform()->SetPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>();
        GameObject* hud = Make("HUD");
        hud->AddComponent<engine::Canvas>();
        layout = hud->AddComponent<RequirementPanelsLayout>();
    }

    // The panel's rows holder.
    engine::RectTransform* Panel(const std::string& name, engine::Vector3 at, int rows = 1) {
        GameObject* area = Make(name);
        area->GetTransform()->SetPosition(at);
        GameObject* panel = Make("RequirementPanel", area->GetTransform());
        panel->AddComponent<engine::Canvas>();
        auto* anchor = engine::RectTransform::Require(*Make("Anchor", panel->GetTransform()));
        anchor->SetSizeDelta({260, 200});
        auto* holder = engine::RectTransform::Require(*Make("Rows", anchor->GetTransform()));
        // Stretched over the whole anchor with no extra size, so an anchored position of 0 means
        // the panel has not been lifted.
        holder->SetAnchors({0, 0}, {1, 1});
        holder->SetSizeDelta({0, 0});
        holder->GetGameObject()->AddComponent<engine::CanvasGroup>();
        auto* follow = anchor->GetGameObject()->AddComponent<ZUtilities::UIFollowWorld>();
        follow->target = area->GetTransform();
        follow->content = holder->GetTransform();
        panel->AddComponent<InteractableAreaUI>()->panelUI = holder->GetTransform();
        for (int i = 0; i < rows; ++i) {
            auto* row = engine::RectTransform::Require(*Make("Row", holder->GetTransform()));
            row->SetSizeDelta({300, 92});
            // Rows are 100 apart and 92 high, which leaves gaps of 8. The first is centred at -50
            // and the second at +50.
            row->SetAnchoredPosition({0, -50.0f + 100.0f * static_cast<float>(i)});
            row->GetGameObject()->AddComponent<engine::Image>();
        }
        return holder;
    }

    static engine::Rect RowsRect(engine::RectTransform* holder) {
        // Starts from the first row and not from an empty rectangle, which would pull the origin
        // into the result. The panel therefore needs at least one row.
        engine::Rect box = holder->GetTransform()
                               ->GetChild(0)
                               ->GetGameObject()
                               ->GetComponent<engine::RectTransform>()
                               ->ScreenRect();
        for (std::size_t i = 1; i < holder->GetTransform()->ChildCount(); ++i) {
            const engine::Rect r = holder->GetTransform()
                                       ->GetChild(i)
                                       ->GetGameObject()
                                       ->GetComponent<engine::RectTransform>()
                                       ->ScreenRect();
            // Grows the box to the outermost edges, so the gaps between rows count as covered too.
            box = engine::Rect::MinMax(std::min(box.x, r.x), std::min(box.y, r.y),
                                       std::max(box.XMax(), r.XMax()), std::max(box.YMax(), r.YMax()));
        }
        return box;
    }
};

TEST_F(RequirementPanelsLayoutTest, APanelThatWouldCoverANearerOneIsLiftedClearAndTheNearerStays) {
    engine::RectTransform* near = Panel("Near", {0, 0, 5});
    // Only 0.3 to the side and one unit farther away than the near panel, so without a lift the
    // two would overlap.
    engine::RectTransform* far = Panel("Far", {0.3f, 0, 6}, 2);
    runtime->StepFrames(2);
    const engine::Rect nearRect = RowsRect(near), farRect = RowsRect(far);

    EXPECT_FALSE(nearRect.Overlaps(farRect));
    EXPECT_GE(farRect.y, nearRect.YMax()) << "the farther panel goes above";
    // The lift goes into the rows holder and not into the anchor, so the anchor stays over its
    // point in the world.
    EXPECT_FLOAT_EQ(near->AnchoredPosition().y, 0.0f) << "the nearer one keeps its place";
    EXPECT_EQ(layout->ShownCount(), 2u);

    // Moved apart, the lift goes again.
    far->GetTransform()->Parent()->Parent()->Parent()->SetPosition({6, 0, 6});
    // The three parents above lead from the rows holder to the area in the world. Six units to the
    // side nothing is covered any more, so the lift has to return to 0.
    runtime->StepFrames(2);
    EXPECT_FLOAT_EQ(far->AnchoredPosition().y, 0.0f);
}

TEST_F(RequirementPanelsLayoutTest, FarPanelsShrinkToTheSmallestScaleAndNearOnesKeepTheirSize) {
    layout->fullSizeDistance = 10.0f;
    layout->minimumScale = 0.5f;
    // Only 8 in front of the camera, nearer than fullSizeDistance. The ratio 10 / 8 would enlarge
    // it, so the scale stops at 1.
    engine::RectTransform* near = Panel("Near", {-3, 0, -2});
    engine::RectTransform* middle = Panel("Middle", {0, 0, 10});
    engine::RectTransform* far = Panel("Far", {3, 0, 90});
    runtime->StepFrames(2);

    EXPECT_FLOAT_EQ(near->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_NEAR(middle->GetTransform()->LocalScale().x, 0.5f, 1e-4f) << "20 m away: 10 / 20";
    // At a depth of 100 the ratio is 10 / 100 = 0.1, which minimumScale raises to 0.5.
    EXPECT_FLOAT_EQ(far->GetTransform()->LocalScale().x, 0.5f);
}

TEST_F(RequirementPanelsLayoutTest, ThePanelsFollowersPlaceThemAgainWhenTheLayoutIsSwitchedOff) {
    engine::RectTransform* panel = Panel("Area", {0, 0, 5});
    runtime->StepFrames(2);
    // The follower sits on the anchor, one level above the rows holder that Panel returns.
    auto* follow =
        panel->GetTransform()->Parent()->GetGameObject()->GetComponent<ZUtilities::UIFollowWorld>();
    EXPECT_FALSE(follow->IsActiveAndEnabled()) << "the layout places the anchor itself";

    layout->SetEnabled(false);
    // No frame is stepped after the switch, so the follower has to be handed back within the call
    // itself, and taken again in the same way below.
    EXPECT_TRUE(follow->IsActiveAndEnabled());
    layout->SetEnabled(true);
    EXPECT_FALSE(follow->IsActiveAndEnabled());
}

}  // namespace
