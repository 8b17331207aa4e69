/*
 * Drives the pieces that lead a player through the game: named event hooks, the highlighter with
 * its pointing hand, the guide box, the chain of cells and the tabs. Each component is built in
 * code with its public fields filled in, and one step of the runtime then lets it start before the
 * test calls it. Results are read from the UI objects themselves or from a list filled by the
 * component's events, which also fixes the order in which those events come.
 */
#include "tests/ui/visibility/VisibilityTestSupport.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "game/items/Pickable.h"
#include "game/tutorial/ChainCell.h"
#include "game/tutorial/GuideBox.h"
#include "game/tutorial/Highlighter.h"
#include "game/tutorial/HighlighterCellChain.h"
#include "game/tutorial/ListenToEvent.h"
#include "game/ui/TabGroup.h"

#include <string>
#include <vector>

namespace {

using visibilitytest::Track;

class GuidanceTest : public visibilitytest::VisibilityTest {
protected:
    // Sets the size only. Position and anchors keep their defaults, so a test that needs another
    // place sets it afterwards.
    engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 size) {
        auto* rect = Make(name, parent)->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(size);
        return rect;
    }
};

TEST_F(GuidanceTest, ListenToEventFindsAHookByComponentAndFieldName) {
    engine::GameObject* ant = Make("Ant");
    auto* pickable = ant->AddComponent<Pickable>();
    int fired = 0;
    ListenToEvent event;
    event.Target = pickable;  // a component stands for its object
    event.ComponentName = "Pickable";
    event.EventName = "OnPickup";
    ASSERT_TRUE(event.Initialize([&fired] { ++fired; }));
    // Initialize has replaced the component with the object that carries it, so Target no longer
    // holds what was assigned above.
    EXPECT_EQ(event.Target.Get(), ant);
    pickable->OnPickup.Invoke();
    EXPECT_EQ(fired, 0) << "not listening yet";
    event.StartListening();
    pickable->OnPickup.Invoke();
    event.StopListening();
    pickable->OnPickup.Invoke();
    // OnPickup was invoked three times: before listening, while listening and after stopping. Only
    // the middle one may count.
    EXPECT_EQ(fired, 1);

    struct Case {
        engine::Object* target;
        const char* component;
        const char* hook;
    };
    // Each row breaks one link of the lookup: no target, an unknown component name, a component
    // the object lacks, and an unknown field. Each has to end in false.
    const Case unresolved[] = {{nullptr, "Pickable", "OnPickup"},
                               {ant, "Nonsense", "OnPickup"},
                               {ant, "Healthy", "OnDeath"},  // registered, but not on this object
                               {ant, "Pickable", "OnNothing"}};
    for (const Case& c : unresolved) {
        ListenToEvent wrong;
        wrong.Target = c.target;
        wrong.ComponentName = c.component;
        wrong.EventName = c.hook;
        EXPECT_FALSE(wrong.Initialize()) << c.component << "." << c.hook;
    }
}

TEST_F(GuidanceTest, TheHighlighterLiftsAfterTheFrameAndLowersAtOnce) {
    UIElement* background = MakeElement("Dim", [](UIElement& e) {
        e.startVisible = false;
        // The highlighter takes its bgHidingDuration from this fade when it starts, which is why
        // 0.25 is expected after the first step.
        e.hideAnimation.fade = Track(0, 0.25f);
    });
    UIElement* hand = MakeElement("Hand", [](UIElement& e) { e.startVisible = false; });
    auto* highlighter = Make("Highlighter")->AddComponent<Highlighter>();
    highlighter->highlightLayerOrder = 10;
    highlighter->bgUIE = background;
    highlighter->pointingHandUIE = hand;
    engine::GameObject* button = MakeRect("Button", canvas->GetTransform(), {100, 100})->GetGameObject();
    runtime->Step();
    EXPECT_FLOAT_EQ(highlighter->bgHidingDuration, 0.25f);

    highlighter->HighlightUIObjects({engine::Ref<engine::GameObject>(button)});
    // The request waits for the end of the frame, so the canvas must not be looked up before a
    // frame has been stepped.
    EXPECT_EQ(highlighter->LiftCanvasOf(*button), nullptr) << "not before the frame ends";
    StepFrames(1);
    engine::Canvas* lift = highlighter->LiftCanvasOf(*button);
    ASSERT_NE(lift, nullptr);
    EXPECT_TRUE(lift->overrideSorting);
    // One above highlightLayerOrder: 10 + 1 = 11.
    EXPECT_EQ(lift->sortingOrder, 11);
    EXPECT_NE(button->GetComponent<engine::UiRaycaster>(), nullptr) << "it still takes touches";
    EXPECT_TRUE(background->Visible);

    highlighter->Dehighlight();
    // The canvas is only disabled at this point, so the pointer can still be read. After the next
    // frame the button has no canvas left and lift must not be used.
    EXPECT_FALSE(lift->Enabled()) << "lowered at once";
    EXPECT_TRUE(highlighter->highlightedUIObjects.empty());
    StepFrames(1);
    EXPECT_EQ(button->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_FALSE(background->Visible);

    // The hand keeps to its target as it moves.
    engine::RectTransform* target = MakeRect("Target", canvas->GetTransform(), {10, 10});
    highlighter->ShowHand(target);
    // Moved after ShowHand, so a hand that copied the position just once would be left behind.
    target->SetAnchoredPosition({100, 50});
    StepFrames(1);
    EXPECT_NEAR(hand->GetTransform()->Position().x, target->Position().x, 0.01f);
    EXPECT_NEAR(hand->GetTransform()->Position().y, target->Position().y, 0.01f);
}

TEST_F(GuidanceTest, TheGuideBoxShowsItsTextAtAPosition) {
    UIElement* box = MakeElement("Box", [](UIElement& e) { e.startVisible = false; });
    auto* text = Make("Text", box->GetTransform())->AddComponent<engine::Text>();
    auto* guide = Make("Guide")->AddComponent<GuideBox>();
    guide->boxUIE = box;
    guide->guideTXT = text;
    engine::RectTransform* low = MakeRect("Low", canvas->GetTransform(), {10, 10});
    // Set 300 below the first position, so the height of the box tells index 1 from index 0.
    low->SetAnchoredPosition({0, -300});
    guide->positions = {MakeRect("High", canvas->GetTransform(), {10, 10}), low};
    runtime->Step();
    guide->ShowGuide("Walk on", 1);
    EXPECT_EQ(text->GetText(), "Walk on");
    EXPECT_TRUE(box->Visible);
    EXPECT_NEAR(box->GetTransform()->Position().y, low->Position().y, 0.01f);
    // There are two positions, so 7 is out of range. It is logged, and the text is replaced all
    // the same.
    guide->ShowGuide("Again", 7);
    EXPECT_TRUE(log.Contains("has no position 7"));
    EXPECT_EQ(text->GetText(), "Again");
}

TEST_F(GuidanceTest, ACellChainSizesItsCellsAndHighlightsOneAtATime) {
    engine::RectTransform* row = MakeRect("Row", canvas->GetTransform(), {400, 100});
    auto* layout = row->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->padding = {10, 10, 10, 10};
    std::vector<ChainCell*> cells;
    for (int i = 0; i < 4; ++i) {
        // Cells start at 10 x 10, far from the expected size, so a width of 95 can only come from
        // the chain.
        engine::GameObject* cell =
            MakeRect("Cell " + std::to_string(i), row->GetTransform(), {10, 10})->GetGameObject();
        cell->AddComponent<engine::LayoutElement>();
        cells.push_back(cell->AddComponent<ChainCell>());
    }
    auto* chain = row->GetGameObject()->AddComponent<HighlighterCellChain>();
    chain->allowCellDeselection = false;
    std::vector<std::string> events;
    chain->OnCellHighlighted.AddListener([&events](int i) { events.push_back("+" + std::to_string(i)); });
    chain->OnCellDimmed.AddListener([&events](int i) { events.push_back("-" + std::to_string(i)); });
    runtime->Step();
    // The row is 400 wide; less 10 of padding on either side that leaves 380, or 95 for each of
    // four cells. The height is 100 - 20 = 80. Highlighted cells are 1.1 times as large: 104.5 x
    // 88.
    EXPECT_FLOAT_EQ(chain->cellNormalWidth, 95.0f);
    EXPECT_FLOAT_EQ(chain->cellNormalHeight, 80.0f);
    EXPECT_FLOAT_EQ(chain->cellHighlightWidth, 104.5f);
    EXPECT_FLOAT_EQ(chain->cellHighlightHeight, 88.0f);
    EXPECT_FLOAT_EQ(cells[2]->Width(), 95.0f);

    chain->CellAction(2);
    chain->CellAction(2);  // deselection is off: nothing
    chain->CellAction(0);
    // The old cell is dimmed before the new one lights up, so a listener never sees two lit. The
    // repeated call for cell 2 left no entry.
    EXPECT_EQ(events, (std::vector<std::string>{"+2", "-2", "+0"}));
    EXPECT_EQ(chain->lastHighlightedCellIndex, 0);
    EXPECT_FALSE(cells[2]->IsHighlighted());

    // Elastic: past the highlight size on the way, exactly it after 0.75 s.
    float widest = 0.0f;
    // The peak is gathered frame by frame, because the final width alone would not show that the
    // animation overshot.
    for (int frame = 0; frame < 7; ++frame) {
        StepFrames(1);
        widest = std::max(widest, cells[0]->Width());
    }
    EXPECT_GT(widest, 104.5f);
    EXPECT_FLOAT_EQ(cells[0]->Width(), 104.5f);
    EXPECT_FLOAT_EQ(cells[0]->Height(), 88.0f);

    chain->allowCellDeselection = true;
    // With deselection allowed, the same call on the lit cell turns it off, and -1 stands for no
    // cell.
    chain->CellAction(0);
    EXPECT_EQ(chain->lastHighlightedCellIndex, -1);
    chain->HighlightCell(1);
    // HighlightCell does not toggle as CellAction does, so calling it twice is harmless even while
    // deselection is allowed.
    chain->HighlightCell(1);  // again: stays highlighted
    EXPECT_TRUE(cells[1]->IsHighlighted());
}

TEST_F(GuidanceTest, TabsShowOnePanelAtATime) {
    UIElement* first = MakeElement("First");
    UIElement* second = MakeElement("Second");
    auto* firstButton = Make("First tab")->AddComponent<engine::Button>();
    auto* secondButton = Make("Second tab")->AddComponent<engine::Button>();
    auto* tabs = Make("Tabs")->AddComponent<TabGroup>();
    // A default of -1 still opens the first tab at the start, as the index of 0 below shows.
    tabs->defaultTabIndex = -1;
    tabs->tabs = {{first, firstButton}, {second, secondButton}};
    std::vector<std::string> events;
    tabs->OnTabOpened.AddListener([&events](int i) { events.push_back("open " + std::to_string(i)); });
    tabs->OnTabClosed.AddListener([&events](int i) { events.push_back("close " + std::to_string(i)); });
    runtime->Step();
    EXPECT_EQ(tabs->ActiveTabIndex(), 0);
    EXPECT_TRUE(first->Visible);
    EXPECT_FALSE(second->Visible);
    // The button of the open tab is blocked, and becomes usable again once another tab takes over.
    EXPECT_FALSE(firstButton->Interactable());

    tabs->OpenTab(0);
    // The listeners were there before the first step, so an empty list shows that neither the
    // opening at the start nor reopening the current tab raises an event.
    EXPECT_TRUE(events.empty());
    secondButton->Press();
    // Closing is told before opening, so listeners can clear the old panel first.
    EXPECT_EQ(events, (std::vector<std::string>{"close 0", "open 1"}));
    EXPECT_EQ(tabs->ActiveTabIndex(), 1);
    EXPECT_TRUE(second->Visible);
    EXPECT_FALSE(first->Visible);
    EXPECT_TRUE(firstButton->Interactable());
    EXPECT_FALSE(secondButton->Interactable());
}

}  // namespace
