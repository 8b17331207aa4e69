/*
 * Checks which counts the HUD shows, in what order and where. SetUp builds a level and a HUD
 * canvas but steps nothing, so each test can still change the settings of HudCounts before it
 * starts. Two frames later the list of shown values, the slots made from the template and the log
 * are compared with what the level asks for.
 */
#include "game/ui/HudCounts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/Shreddable.h"
#include "game/items/Carryable.h"
#include "game/items/ResourcesCheckArea.h"
#include "game/items/ResourcesConsumptionArea.h"

#include "tests/game/items/ItemsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

// A HUD canvas with its bar across the top, a count template, and a level whose content names
// its resources: a gate asking for followers and a seed, a nest asking for leaves and then
// crumbs, a beetle to carry and a flower to shred (all asleep: only their settings are read).
class HudCountsTest : public itemstests::ItemsFixture {
protected:
    ScriptableFloat* followers = Value("Followers", 0);
    ScriptableFloat* seeds = Value("Seeds", 0);
    ScriptableFloat* leaves = Value("Leaves", 0);
    ScriptableFloat* crumbs = Value("Crumbs", 0);
    ScriptableFloat* beetles = Value("Beetles", 0);
    ScriptableFloat* petals = Value("Petals", 0);
    // The template lives under a hidden holder, so it is not itself seen as a count.
    GameObject* templates = runtime->CreateHiddenHolder("Templates");
    GameObject* hud = nullptr;
    HudCounts* counts = nullptr;

    void SetUp() override {
        engine::UiSystem::Install(*runtime);
        GameObject* level = Make("Level");
        // Switched off before its children are added, so none of them wakes and starts to work.
        // HudCounts has to find them asleep.
        level->SetActive(false);
        Make("Gate", level->GetTransform())->AddComponent<ResourcesCheckArea>()->requiredItems = {
            {followers, 5}, {seeds, 1}};
        auto* nest = Make("Nest", level->GetTransform())->AddComponent<ResourcesConsumptionArea>();
        nest->requirements.resize(2);
        nest->requirements[0].items = {{leaves, 3}};
        // Leaves are named a second time here, which must not give them a second count.
        nest->requirements[1].items = {{crumbs, 2}, {leaves, 1}};
        Make("Beetle", level->GetTransform())->AddComponent<Carryable>()->itemType = beetles;
        Make("Flower", level->GetTransform())->AddComponent<Shreddable>()->resourceType = petals;

        hud = Make("HUD");
        hud->AddComponent<engine::Canvas>();
        auto* bar = engine::RectTransform::Require(*Make("Bar", hud->GetTransform()));
        // Stretched across the top edge: the bar is 60 units narrower than the canvas, 120 high,
        // and hangs 240 below the top.
        bar->SetAnchors({0, 1}, {1, 1});
        bar->SetPivot({0.5f, 1});
        bar->SetAnchoredPosition({0, -240});
        bar->SetSizeDelta({-60, 120});
        counts = hud->AddComponent<HudCounts>();
        counts->followers = followers;
        counts->slotTemplate = MakeCountTemplate();
        counts->bar = bar;
    }

    ScriptableFloatUIText* MakeCountTemplate() {
        GameObject* count = Make("Count", templates->GetTransform());
        // Wide enough that six counts cannot share one row of the bar, which forces the second row
        // the layout test looks at.
        engine::RectTransform::Require(*count)->SetSizeDelta({300, 120});
        auto* display = count->AddComponent<ScriptableFloatUIText>();
        display->amountTXT = Make("Amount", count->GetTransform())->AddComponent<engine::Text>();
        display->IconImage = Make("Icon", count->GetTransform())->AddComponent<engine::Image>();
        return display;
    }

    std::vector<std::string> ShownIds() const {
        std::vector<std::string> ids;
        for (const auto& value : counts->Shown()) ids.push_back(value ? value->id : "<none>");
        return ids;
    }
};

TEST_F(HudCountsTest, CountsTheFollowersThenEveryResourceOfTheLevelInRowsThatFitTheBar) {
    // Pinning crumbs moves them ahead of seeds and leaves, though the level names them last among
    // its areas.
    counts->resources = {crumbs};
    runtime->StepFrames(2);

    // The gate names followers, already first, and seeds. The nest adds leaves, while its crumbs
    // are pinned already and its second leaves are a repeat. Beetles and petals follow, which
    // makes six.
    EXPECT_EQ(ShownIds(),
              (std::vector<std::string>{"Followers", "Crumbs", "Seeds", "Leaves", "Beetles", "Petals"}))
        << "the pinned one first, then as the level names them: areas, carryables, shreddables";
    // Stops the test on a wrong count, because the row checks at the end index rects up to 3.
    ASSERT_EQ(counts->Slots().size(), 6u);
    const engine::Rect bar = counts->bar->ScreenRect();
    std::vector<engine::Rect> rects;
    for (std::size_t i = 0; i < counts->Slots().size(); ++i) {
        ScriptableFloatUIText* slot = counts->Slots()[i].Get();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetGameObject()->Name(), counts->Shown()[i]->id);
        EXPECT_EQ(counts->Shown()[i]->GetMainVisual(), slot) << "gains fly to this count";
        const engine::Rect r = slot->GetGameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
        // Half a unit of slack absorbs rounding at the edges of the bar.
        EXPECT_GE(r.x, bar.x - 0.5f) << i;
        EXPECT_LE(r.XMax(), bar.XMax() + 0.5f) << i;
        // Comparing with all earlier slots covers every pair once.
        for (const engine::Rect& earlier : rects) EXPECT_FALSE(r.Overlaps(earlier)) << i;
        rects.push_back(r);
    }
    // Three to a row on a phone's width: the fourth starts the second row, under the first.
    EXPECT_FLOAT_EQ(rects[3].x, rects[0].x);
    // Screen y grows upwards, so "under" means that the top of the fourth lies below the bottom
    // edge of the first.
    EXPECT_LT(rects[3].YMax(), rects[0].y);
    EXPECT_GT(rects[2].x, rects[1].x);
}

TEST_F(HudCountsTest, AnEntryThatNamesNothingOrAValueShownAlreadyIsReportedAndShownOnce) {
    // Followers take the first slot by themselves. Of these entries 0 is empty, 1 is shown, 2
    // repeats the followers and 3 repeats entry 1, which makes three errors and two counts.
    counts->resources = {nullptr, seeds, followers, seeds};
    // Turned off so that only the listed entries count; otherwise leaves, crumbs, beetles and
    // petals would join them.
    counts->findLevelResources = false;
    runtime->StepFrames(2);

    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"Followers", "Seeds"}));
    EXPECT_TRUE(log.Contains("HudCounts on 'HUD': resources[0] names no value")) << "names the entry";
    EXPECT_TRUE(log.Contains("resources[2] names 'Followers', which the HUD already shows"));
    EXPECT_TRUE(log.Contains("resources[3] names 'Seeds'"));
    EXPECT_EQ(log.Count(engine::Log::Level::Error), 3u);
}

TEST_F(HudCountsTest, WithoutATemplateItSaysSoAndShowsNoCounts) {
    counts->slotTemplate = nullptr;
    // Cleared before the first frame, since SetUp has already filled it in.
    runtime->StepFrames(2);

    EXPECT_TRUE(counts->Slots().empty());
    EXPECT_TRUE(log.Contains("slotTemplate is not set, so the HUD shows no counts"));
}

}  // namespace
