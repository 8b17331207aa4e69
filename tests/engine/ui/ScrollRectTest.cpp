#include "tests/engine/ui/UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::ScrollRect;
using engine::Vector2;

class ScrollRectTest : public uitest::UiTest {
protected:
    engine::Canvas* canvas = MakeCanvas("Canvas");
    // A 400 x 400 view in the middle, (170, 380) to (370, 580) in pixels, over content three
    // times as tall whose top starts at the view's top: 400 pixels of it are hidden below.
    engine::RectTransform* view = MakeBox("Scroll", canvas, Vector2(0.0f), Vector2(400.0f));
    ScrollRect* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    engine::RectTransform* content =
        MakeRect("Content", view, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, 1200});
    // Near the content's top: (195, 520) to (345, 570) in pixels.
    engine::RectTransform* item =
        MakeRect("Item", content, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {300, 100});
    engine::Button* button = item->GetGameObject()->AddComponent<engine::Button>();
    std::vector<std::string> journal;

    void SetUp() override {
        // A transparent background still catches drags on empty space.
        view->GetGameObject()->AddComponent<engine::Image>()->color = Color::clear;
        view->GetGameObject()->AddComponent<engine::RectMask>();
        item->GetGameObject()->AddComponent<engine::Image>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->OnBeginDrag.AddListener([this] { journal.push_back("begin"); });
        scroll->OnEndDrag.AddListener([this] { journal.push_back("end"); });
        scroll->OnValueChanged.AddListener(
            [this](const Vector2& p) { journal.push_back("value " + std::to_string(p.y).substr(0, 4)); });
        button->OnClick.AddListener([this] { journal.push_back("click"); });
    }

    void Drag(Vector2 from, Vector2 to, int frames) {
        input.DragAt(Frame(1), from, to, frames);
        runtime->StepFrames(frames + 2);
    }
};

TEST_F(ScrollRectTest, DraggingScrollsAndTellsBeginAndEnd) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "starts at the top";
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f) << "nothing to scroll sideways";

    Drag({270, 420}, {270, 520}, 2);  // on empty space, 100 pixels up
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.75f);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "value 0.87", "value 0.75", "end"}));
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollRectTest, ADragThatStartsOnAButtonScrollsWithoutClicking) {
    // The item moves with the finger, so the release is over it again.
    Drag({270, 530}, {270, 560}, 3);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.925f);
    EXPECT_EQ(journal.front(), "begin");
    EXPECT_EQ(journal.back(), "end");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "click"), 0);

    // Under the drag threshold it is still a press on the button.
    scroll->SetVerticalNormalizedPosition(1.0f);
    journal.clear();
    Drag({270, 545}, {270, 550}, 1);
    EXPECT_EQ(journal, std::vector<std::string>{"click"});
}

TEST_F(ScrollRectTest, ClampedAtTheEnds) {
    Drag({270, 500}, {270, 380}, 2);  // down, past the top end
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    Drag({270, 400}, {270, 1000}, 3);  // far up, past the bottom end
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    EXPECT_NEAR(content->ScreenRect().y, view->ScreenRect().y, 1e-3f) << "bottoms meet";
}

TEST_F(ScrollRectTest, NormalisedPositionCanBeSet) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->ScreenRect().YMax(), 780.0f, 1e-3f);
    EXPECT_EQ(journal, std::vector<std::string>{"value 0.50"});
    scroll->SetVerticalNormalizedPosition(1.5f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);

    // Scrolled items outside the view take no presses: the mask clips them.
    scroll->SetVerticalNormalizedPosition(0.0f);
    input.PressAt(Frame(1), Vector2(270, 940));  // on the item, above the view
    input.ReleaseAt(Frame(2));
    runtime->StepFrames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "click"), 0);
}

}  // namespace
