/*
 * Checks how the requirement rows of an InteractableAreaUI follow the events of its area. A test
 * packs required and received amounts into an InteractableAreaInfo with Info, invokes an event of
 * the area with it, and reads the rows back through Texts and Alphas. UpdateVisuals creates or
 * rewrites rows, while the two indicator events are checked for the opacity of rows that exist
 * already. A met requirement shows as alpha 0.5 and an open one as 1.0. The number format is
 * tested directly through AmountText.
 */
#include "game/items/InteractableAreaUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/InteractableArea.h"

#include "tests/game/items/ItemsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using ZUtilities::IconTextUI;

// An area, its requirement panel and a row template of an icon and a text.
class InteractableAreaUITest : public itemstests::ItemsFixture {
protected:
    ScriptableFloat* leaves = Value("leaves", 0.0f);
    ScriptableFloat* seeds = Value("seeds", 0.0f);
    InteractableArea* area = Make("Area")->AddComponent<InteractableArea>();
    GameObject* panel = Make("Panel");
    GameObject* templates = runtime->CreateHiddenHolder("Templates");
    // Has to stay below area, panel and templates: members are initialised in declaration order,
    // and MakeUI reads all three.
    InteractableAreaUI* ui = MakeUI();

    InteractableAreaUI* MakeUI() {
        GameObject* row = Make("Row", templates->GetTransform());
        auto* pair = row->AddComponent<IconTextUI>();
        pair->icon = Make("Icon", row->GetTransform())->AddComponent<engine::Image>();
        pair->text = Make("Label", row->GetTransform())->AddComponent<engine::Text>();
        GameObject* object = Make("Requirements");
        // Holds back the component's awake until the function returns, so that it wakes with its
        // area, template and panel already assigned.
        engine::Runtime::AwakeBatch batch(*runtime);
        auto* made = object->AddComponent<InteractableAreaUI>();
        made->interactableArea = area;
        made->UIRowTemplate = pair;
        made->panelUI = panel->GetTransform();
        return made;
    }

    // Leaving out `amounts` means that nothing is known about what was received, which the display
    // treats differently from a list of zeros. The kinds repeat as leaves, seeds, leaves, so {1,
    // 2, 3} asks for 1 leaves, 2 seeds and 3 leaves again.
    InteractableAreaInfo Info(std::vector<float> required,
                              std::optional<std::vector<float>> amounts = std::nullopt, bool reInit = false) {
        InteractableAreaInfo info;
        ScriptableFloat* kinds[] = {leaves, seeds, leaves};
        for (std::size_t i = 0; i < required.size(); ++i) info.items.emplace_back(kinds[i % 3], required[i]);
        info.amounts = std::move(amounts);
        info.reInit = reInit;
        return info;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        // A row reference turns false once its object is destroyed, so a lost row appears as
        // "<gone>" in a failed comparison instead of crashing the test.
        for (const auto& row : ui->Rows()) texts.push_back(row ? row->text->GetText() : "<gone>");
        return texts;
    }
    std::vector<float> Alphas() const {
        std::vector<float> alphas;
        // -1 marks a destroyed row, since it cannot be mistaken for the 0.5 or 1.0 that the tests
        // expect.
        for (const auto& row : ui->Rows()) alphas.push_back(row ? row->text->color.a : -1.0f);
        return alphas;
    }
};

TEST_F(InteractableAreaUITest, RowsShowReceivedOverRequiredAndDimTheMetOnes) {
    // 3 of 5 is still open and stays at 1.0; 5 of 5 is met and drops to 0.5.
    area->UpdateVisuals.Invoke(Info({5, 5}, std::vector<float>{3, 5}, true));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"3/5", "5/5"}));
    EXPECT_EQ(Alphas(), (std::vector<float>{1.0f, 0.5f}));
    ASSERT_EQ(panel->GetTransform()->ChildCount(), 2u);
    EXPECT_EQ(ui->Rows()[0]->GetTransform()->Parent(), panel->GetTransform());
    EXPECT_EQ(ui->Rows()[0]->icon->GetTransform()->Parent(), ui->Rows()[0]->GetTransform())
        << "each row is a copy of the template with its parts";

    // No rebuild is asked for and two items match the two existing rows, so these are rewritten in
    // place and the panel still has two children.
    area->UpdateVisuals.Invoke(Info({5, 5}, std::vector<float>{4.5f, 5}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"4.5/5", "5/5"})) << "the same rows, updated";
    EXPECT_EQ(panel->GetTransform()->ChildCount(), 2u);
}

TEST_F(InteractableAreaUITest, WithoutAmountsRowsShowTheRequirementAlone) {
    area->UpdateVisuals.Invoke(Info({30, 2.25f}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"30", "2.25"}));
    EXPECT_EQ(Alphas(), (std::vector<float>{1.0f, 1.0f}));
}

TEST_F(InteractableAreaUITest, ARebuildReplacesTheRowsAndAListOfAnotherLengthDoesToo) {
    area->UpdateVisuals.Invoke(Info({5, 5}, std::vector<float>{5, 5}));
    // A copy of the references, needed because the next event replaces what Rows() returns. Both
    // old rows are met and dim, which makes the opaque rows after the rebuild a real check.
    const std::vector<engine::Ref<IconTextUI>> first = ui->Rows();
    area->UpdateVisuals.Invoke(Info({10, 20}, std::vector<float>{0, 0}, true));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"0/10", "0/20"}));
    EXPECT_EQ(Alphas(), (std::vector<float>{1.0f, 1.0f})) << "new rows start opaque";
    // Has to run before the Step below: the old rows are hidden immediately but still exist, and
    // after the step they can no longer be dereferenced.
    for (const auto& old : first) EXPECT_FALSE(old->GetGameObject()->ActiveSelf()) << "hidden at once";
    runtime->Step();
    for (const auto& old : first) EXPECT_FALSE(old) << "and gone by the end of the frame";

    // Three items against two rows force a rebuild although reInit is false.
    area->UpdateVisuals.Invoke(Info({1, 2, 3}, std::vector<float>{1, 0, 0}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1/1", "0/2", "0/3"}));
}

TEST_F(InteractableAreaUITest, IndicatorsDimMetRowsAndOnlyAnAmountlessRevertUndoesThem) {
    leaves->Set(7.0f, false);
    area->UpdateVisuals.Invoke(Info({5, 5}));
    // Without amounts the indicators compare what is held with what is required: 7 leaves cover 5,
    // while 0 seeds do not.
    area->UpdateVisualIndicators.Invoke(Info({5, 5}));
    EXPECT_EQ(Alphas(), (std::vector<float>{0.5f, 1.0f})) << "7 leaves meet 5; no seeds";
    area->RevertVisualIndicators.Invoke(Info({5, 5}, std::vector<float>{0, 0}));
    EXPECT_EQ(Alphas(), (std::vector<float>{0.5f, 1.0f})) << "with amounts a revert does nothing";
    area->RevertVisualIndicators.Invoke(Info({5, 5}));
    EXPECT_EQ(Alphas(), (std::vector<float>{1.0f, 1.0f}));

    // The given amounts now decide instead of the holdings: the leaves row stays opaque at 2 of 5
    // although 7 leaves are held.
    area->UpdateVisualIndicators.Invoke(Info({5, 5}, std::vector<float>{2, 5}));
    EXPECT_EQ(Alphas(), (std::vector<float>{1.0f, 0.5f})) << "with amounts, received exactly the requirement";
}

TEST_F(InteractableAreaUITest, ADisabledDisplayStopsListeningAndAMissingPanelShowsNothing) {
    ui->SetEnabled(false);
    area->UpdateVisuals.Invoke(Info({5}));
    EXPECT_TRUE(ui->Rows().empty());
    // Enabling again does not replay the missed event, so the test invokes it a second time to get
    // a row.
    ui->SetEnabled(true);
    area->UpdateVisuals.Invoke(Info({5}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"5"}));

    ui->panelUI = nullptr;
    // The request for a rebuild would normally replace the row, but without a panel the old "5" is
    // left alone instead of being cleared.
    area->UpdateVisuals.Invoke(Info({9}, std::nullopt, true));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"5"}));
}

TEST_F(InteractableAreaUITest, AmountsAreWrittenWithUpToSevenSignificantDigits) {
    struct Case {
        float amount;
        const char* text;
    };
    // 1234567 has exactly seven digits and must not turn into exponent form, as it would with a
    // stream's default six. One third is cut to seven digits, and trailing zeros are dropped, so
    // 2.5 stays "2.5".
    const Case cases[] = {{0, "0"},
                          {5, "5"},
                          {2.5f, "2.5"},
                          {0.1f, "0.1"},
                          {1234567, "1234567"},
                          {1.0f / 3, "0.3333333"},
                          {-4, "-4"},
                          {150.75f, "150.75"}};
    for (const Case& c : cases) EXPECT_EQ(InteractableAreaUI::AmountText(c.amount), c.text) << c.amount;
}

}  // namespace
