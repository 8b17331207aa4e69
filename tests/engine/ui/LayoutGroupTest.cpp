/*
 * Checks how row and column layout groups size and place their children. A table describes each
 * group and its children, the test builds them under one canvas, steps the runtime once so that
 * layout runs, and compares the resulting screen rectangles after turning them back into units
 * measured from the group's top left. A second test nests a row in a column, where the column can
 * size the row only once the row's own preferred size is known.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <vector>

namespace {

using engine::LayoutElement;
using engine::LayoutGroup;
using engine::Rect;
using engine::RectOffset;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using uitest::ExpectRect;

// Sizes of -1 stand for "not given". They do not count as negative room: four children with
// nothing set still share a row evenly.
struct ChildSetup {
    float minWidth = -1, preferredWidth = -1, flexibleWidth = -1;
    float minHeight = -1, preferredHeight = -1;
    Vector2 size{100, 100};  // its own size delta
    bool ignoreLayout = false;
    bool active = true;
};

// One group and what it should do with its children. The expected list has one entry for each
// child that is active and not ignored, so it can be shorter than the children list.
struct Case {
    const char* name;
    bool vertical;
    Vector2 groupSize;
    // The order is left, right, top, bottom. In the column case {5, 15, 20, 10} puts the first
    // child at x 5, y 20 and leaves a width of 200 - 5 - 15 = 180.
    RectOffset padding;
    float spacing;
    TextAnchor alignment;
    bool controlWidth, controlHeight, expandWidth, expandHeight;
    std::vector<ChildSetup> children;
    std::vector<Rect> expected;  // laid-out children in order: x from the group's left, y from its top
};

class LayoutGroupTest : public uitest::UiTest {
protected:
    engine::Canvas* canvas = MakeCanvas("Canvas");

    // A child's rectangle in the group's canvas units, x from its left edge and y down from its top.
    static Rect InGroup(RectTransform* child, RectTransform* group, float scale) {
        // Screen y grows upwards, so the distance from the top is the group's upper edge minus the
        // child's. Dividing by the canvas scale turns pixels back into units, which keeps the
        // expected numbers free of the screen size.
        const Rect c = child->ScreenRect();
        const Rect g = group->ScreenRect();
        return Rect{(c.x - g.x) / scale, (g.YMax() - c.YMax()) / scale, c.width / scale, c.height / scale};
    }

    template <class Group>
    Group* MakeGroup(const std::string& name, engine::Component* parent, Vector2 size) {
        // The box is centred on its parent, but since results are read relative to the group, its
        // own place on the screen does not matter.
        RectTransform* rect = MakeBox(name, parent, Vector2(0.0f), size);
        return rect->GetGameObject()->AddComponent<Group>();
    }

    static void Configure(LayoutElement& e, const ChildSetup& setup) {
        e.minWidth = setup.minWidth;
        e.preferredWidth = setup.preferredWidth;
        e.flexibleWidth = setup.flexibleWidth;
        e.minHeight = setup.minHeight;
        e.preferredHeight = setup.preferredHeight;
        e.ignoreLayout = setup.ignoreLayout;
    }
};

TEST_F(LayoutGroupTest, RowsAndColumnsShareTheirSpace) {
    // Row one: (400 - 20) / 4 = 95 each. Row two: the content takes 50 + 100 + 50 + 2 x 10 = 220,
    // and half of the 180 left over gives the start at 90. Row three: 100 lies halfway between the
    // minimum total 40 and the preferred total 160, so each child gets 20 + 0.5 x 60 = 50. Row
    // four: the spare 200 is split 1 to 3, giving 150 and 250. Row five: the second child starts
    // at 20 + 50 + 5 = 75. Row six: the content is 130 wide, so it starts at 270, and each child
    // rests on the bottom edge.
    const Case cases[] = {
        {"four in a row, padding 10, sized and expanded",
         false,
         {400, 100},
         {10, 10, 10, 10},
         0,
         TextAnchor::UpperLeft,
         true,
         true,
         true,
         true,
         {{}, {}, {}, {}},
         {{10, 10, 95, 80}, {105, 10, 95, 80}, {200, 10, 95, 80}, {295, 10, 95, 80}}},
        {"preferred widths, spacing 10, centred",
         false,
         {400, 100},
         {},
         10,
         TextAnchor::MiddleCenter,
         true,
         true,
         false,
         true,
         {{.preferredWidth = 50}, {.preferredWidth = 100}, {.preferredWidth = 50}},
         {{90, 0, 50, 100}, {150, 0, 100, 100}, {260, 0, 50, 100}}},
        {"too small: halfway from minimum to preferred",
         false,
         {100, 50},
         {},
         0,
         TextAnchor::UpperLeft,
         true,
         true,
         false,
         false,
         {{.minWidth = 20, .preferredWidth = 80, .preferredHeight = 30},
          {.minWidth = 20, .preferredWidth = 80, .preferredHeight = 30}},
         {{0, 0, 50, 30}, {50, 0, 50, 30}}},
        {"spare room shared by flexible sizes",
         false,
         {400, 100},
         {},
         0,
         TextAnchor::UpperLeft,
         true,
         true,
         false,
         true,
         {{.preferredWidth = 100, .flexibleWidth = 1}, {.preferredWidth = 100, .flexibleWidth = 3}},
         {{0, 0, 150, 100}, {150, 0, 250, 100}}},
        {"column, skipping ignored and inactive children",
         true,
         {200, 300},
         {5, 15, 20, 10},
         5,
         TextAnchor::UpperLeft,
         true,
         true,
         true,
         false,
         {{.preferredHeight = 50}, {.ignoreLayout = true}, {.active = false}, {.preferredHeight = 70}},
         {{5, 20, 180, 50}, {5, 75, 180, 70}}},
        {"children keep their own size and are aligned",
         false,
         {400, 100},
         {},
         10,
         TextAnchor::LowerRight,
         false,
         false,
         false,
         false,
         {{.size = {50, 40}}, {.size = {70, 20}}},
         {{270, 60, 50, 40}, {330, 80, 70, 20}}},
    };
    const float scale = canvas->ScaleFactor();
    for (const Case& c : cases) {
        // The two arms have different pointer types, so one is cast to the shared base to give the
        // conditional a common type.
        LayoutGroup* group = c.vertical
                                 ? static_cast<LayoutGroup*>(
                                       MakeGroup<engine::VerticalLayoutGroup>(c.name, canvas, c.groupSize))
                                 : MakeGroup<engine::HorizontalLayoutGroup>(c.name, canvas, c.groupSize);
        group->padding = c.padding;
        group->spacing = c.spacing;
        group->childAlignment = c.alignment;
        group->childControlWidth = c.controlWidth;
        group->childControlHeight = c.controlHeight;
        group->childForceExpandWidth = c.expandWidth;
        group->childForceExpandHeight = c.expandHeight;
        std::vector<RectTransform*> laidOut;
        for (const ChildSetup& setup : c.children) {
            // The child's own size shows in the result only where the group does not control that
            // axis, as in the last row of the table.
            RectTransform* child = MakeBox("Child", group, Vector2(0.0f), setup.size);
            Configure(*child->GetGameObject()->AddComponent<LayoutElement>(), setup);
            child->GetGameObject()->SetActive(setup.active);
            // Only these children get a slot; the others must neither take room nor add spacing.
            if (setup.active && !setup.ignoreLayout) laidOut.push_back(child);
        }
        // The rectangles are read after this step because the groups place their children during
        // the frame, not when the fields are set.
        runtime->Step();

        RectTransform* groupRect = group->GetGameObject()->GetComponent<RectTransform>();
        // An assertion that ends the test, because the loop below indexes the expected list by the
        // same count.
        ASSERT_EQ(laidOut.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < laidOut.size(); ++i)
            ExpectRect(InGroup(laidOut[i], groupRect, scale), c.expected[i],
                       std::string(c.name) + " #" + std::to_string(i));
        // The canvas is shared by all rows of the table, so a finished group is switched off
        // before the next one is built.
        group->GetGameObject()->SetActive(false);
    }
}

TEST_F(LayoutGroupTest, NestedGroupsAskTheirChildrenFirst) {
    auto* column = MakeGroup<engine::VerticalLayoutGroup>("Column", canvas, {300, 400});
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    // The 10 x 10 given here is too small for the cells on purpose: the column has to replace it
    // with the row's preferred size.
    auto* row = MakeGroup<engine::HorizontalLayoutGroup>("Row", column, {10, 10});
    row->padding = {5, 5, 5, 5};
    row->spacing = 10;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 2; ++i) {
        // Cells start at 1 x 1, so a final 30 x 20 can only have come from their LayoutElement.
        RectTransform* cell = MakeBox("Cell", row, Vector2(0.0f), Vector2(1.0f));
        auto* element = cell->GetGameObject()->AddComponent<LayoutElement>();
        element->preferredWidth = 30;
        element->preferredHeight = 20;
        cells.push_back(cell);
    }
    runtime->Step();

    const float scale = canvas->ScaleFactor();
    RectTransform* columnRect = column->GetGameObject()->GetComponent<RectTransform>();
    RectTransform* rowRect = row->GetGameObject()->GetComponent<RectTransform>();
    // Axis 0 is the width: 5 + 30 + 10 + 30 + 5 = 80. Axis 1 is the height: 5 + 20 + 5 = 30. The
    // second cell then starts at 5 + 30 + 10 = 45.
    EXPECT_FLOAT_EQ(row->TotalPreferredSize(0), 80);
    EXPECT_FLOAT_EQ(row->TotalPreferredSize(1), 30);
    ExpectRect(InGroup(rowRect, columnRect, scale), Rect{0, 0, 80, 30}, "row sized by its cells");
    ExpectRect(InGroup(cells[0], rowRect, scale), Rect{5, 5, 30, 20}, "first cell");
    ExpectRect(InGroup(cells[1], rowRect, scale), Rect{45, 5, 30, 20}, "second cell");

    // A cell growing is laid out again by the next frame.
    cells[0]->GetGameObject()->GetComponent<LayoutElement>()->preferredWidth = 60;
    // One step has to carry the change all the way: the row's preferred width becomes 5 + 60 + 10
    // + 30 + 5 = 110, the column widens the row, and the second cell moves to 5 + 60 + 10 = 75.
    runtime->Step();
    ExpectRect(InGroup(rowRect, columnRect, scale), Rect{0, 0, 110, 30}, "row after the cell grew");
    ExpectRect(InGroup(cells[1], rowRect, scale), Rect{75, 5, 30, 20}, "second cell moved along");
}

}  // namespace
