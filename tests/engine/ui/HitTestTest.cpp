/*
 * Checks which graphics a screen point hits and in what order graphics are drawn. Two images fill
 * the screen on two canvases, so both lie under the centre point, and the tests change orders,
 * nesting or state and compare the names that come back. UiHitTest::RaycastAll lists the topmost
 * graphic first while UiDrawList::Collect lists the bottom one first, so their results read in
 * opposite directions. No frame is stepped here: the queries have to see changes at once.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiHitTest.h"

#include <string>
#include <vector>

namespace {

using engine::Graphic;
using engine::UiHitTest;
using engine::Vector2;

const Vector2 kCentre{270, 480};

std::string Names(const std::vector<Graphic*>& graphics) {
    std::string out;
    for (const Graphic* g : graphics) out += (out.empty() ? "" : " ") + g->GetGameObject()->Name();
    return out;
}

class HitTestTest : public uitest::UiTest {
protected:
    // Members are initialised in the order they are declared, so the canvases must stay above the
    // images placed on them. Front's order 5 beats Back's 0, which puts b over a.
    engine::Canvas* back = MakeCanvas("Back", 0);
    engine::Canvas* front = MakeCanvas("Front", 5);
    engine::Image* a = MakeFill("a", back);
    engine::Image* b = MakeFill("b", front);

    std::string DrawOrder() {
        std::vector<Graphic*> graphics;
        for (const engine::UiDrawItem& item : engine::UiDrawList::Collect()) graphics.push_back(item.graphic);
        return Names(graphics);
    }
};

TEST_F(HitTestTest, TopmostFirstBySortOrderThenSiblingOrder) {
    EXPECT_EQ(Names(UiHitTest::RaycastAll(kCentre)), "b a");
    back->sortingOrder = 10;
    EXPECT_EQ(Names(UiHitTest::RaycastAll(kCentre)), "a b");

    // Inside a canvas, later siblings and children lie over earlier ones.
    engine::Image* a2 = MakeFill("a2", back);
    // a1 is made after a2 but sits under a, and the hierarchy decides, not the time of creation:
    // a, then its child a1, then a's later sibling a2 on top.
    MakeFill("a1", a);
    EXPECT_EQ(UiHitTest::Raycast(kCentre), a2);
    EXPECT_EQ(DrawOrder(), "b a a1 a2");

    // Equal orders go by hierarchy order.
    back->sortingOrder = 5;
    EXPECT_EQ(DrawOrder(), "a a1 a2 b");
}

TEST_F(HitTestTest, NestedCanvasesDrawInsideTheirParentUnlessTheyOverride) {
    engine::Image* lifted = MakeFill("lifted", a);
    engine::GameObject* liftedObject = lifted->GetGameObject();
    auto* own = liftedObject->AddComponent<engine::Canvas>();
    own->sortingOrder = 10;
    EXPECT_EQ(DrawOrder(), "a lifted b") << "not overriding: part of the back canvas";

    // With the override the canvas leaves its parent's batch and is sorted by its own order: 10
    // beats Front's 5, so it is drawn after b.
    own->overrideSorting = true;
    EXPECT_EQ(DrawOrder(), "a b lifted");
    EXPECT_EQ(Names(UiHitTest::RaycastAll(kCentre)), "b a") << "a canvas without a receiver takes no hits";

    liftedObject->AddComponent<engine::UiRaycaster>();
    EXPECT_EQ(Names(UiHitTest::RaycastAll(kCentre)), "lifted b a");

    // The list is refilled from frame to frame: a batch given up, or a canvas gone, leaves nothing.
    own->overrideSorting = false;
    EXPECT_EQ(DrawOrder(), "a lifted b");
    front->SetEnabled(false);
    EXPECT_EQ(DrawOrder(), "a lifted");
}

TEST_F(HitTestTest, OnlyLiveTargetsTakeHits) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so plain function pointers can hold them. Each show has to
        // undo its hide, because the rows run one after another on the same b.
        void (*hide)(Graphic& g);
        void (*show)(Graphic& g);
    };
    // The last row's show step disables the CanvasGroup instead of removing it. The group stays on
    // b, so a row added after it would run with that component present.
    const Case cases[] = {
        {"not a raycast target", [](Graphic& g) { g.raycastTarget = false; },
         [](Graphic& g) { g.raycastTarget = true; }},
        {"disabled", [](Graphic& g) { g.SetEnabled(false); }, [](Graphic& g) { g.SetEnabled(true); }},
        {"inactive", [](Graphic& g) { g.GetGameObject()->SetActive(false); },
         [](Graphic& g) { g.GetGameObject()->SetActive(true); }},
        {"under a group that lets the pointer through",
         [](Graphic& g) { g.GetGameObject()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; },
         [](Graphic& g) { g.GetGameObject()->GetComponent<engine::CanvasGroup>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        c.hide(*b);
        EXPECT_EQ(UiHitTest::Raycast(kCentre), a) << c.name;
        c.show(*b);
        EXPECT_EQ(UiHitTest::Raycast(kCentre), b) << c.name << ", shown again";
    }

    b->color.a = 0.0f;
    EXPECT_EQ(UiHitTest::Raycast(kCentre), b) << "a transparent graphic still takes hits";
}

TEST_F(HitTestTest, HitsStayInsideTheRectangleAndItsMasks) {
    engine::RectTransform* window = MakeBox("window", front, Vector2(0.0f), Vector2(200.0f));  // 100 px
    // At half scale the window covers (220, 430) to (320, 530) in pixels and the label (20, 455)
    // to (520, 505). The point (400, 480) is therefore on the label but outside the mask, and
    // (270, 510) is inside the mask but 5 pixels above the label.
    window->GetGameObject()->AddComponent<engine::RectMask>();
    engine::RectTransform* wide = MakeBox("wide", window, Vector2(0.0f), Vector2(1000.0f, 100.0f));
    wide->GetGameObject()->AddComponent<engine::Text>();
    b->SetEnabled(false);

    EXPECT_EQ(Names(UiHitTest::RaycastAll(kCentre)), "wide a");
    EXPECT_EQ(Names(UiHitTest::RaycastAll({400, 480})), "a") << "on the label, outside the mask";
    EXPECT_EQ(Names(UiHitTest::RaycastAll({270, 510})), "a") << "inside the mask, above the label";
    EXPECT_EQ(UiHitTest::Raycast({-5, 480}), nullptr) << "off the screen";
}

TEST_F(HitTestTest, FollowsAScreenResizeAtOnce) {
    // Pinned to the top right, 100 units wide and high: (490, 910) to (540, 960) at scale 0.5.
    // After the resize the scale is 1 and it covers (980, 2300) to (1080, 2400), so the old point
    // falls through to b.
    engine::RectTransform* corner = MakeRect("corner", front, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    auto* image = corner->GetGameObject()->AddComponent<engine::Image>();
    EXPECT_EQ(UiHitTest::Raycast({530, 950}), image);

    engine::Screen::SetSize(1080, 2400);  // a taller screen: the canvas grows to 1080 x 2400 units
    EXPECT_EQ(UiHitTest::Raycast({1070, 2390}), image);
    EXPECT_EQ(UiHitTest::Raycast({530, 950}), b);
}

}  // namespace
