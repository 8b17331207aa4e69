#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

class RectTransform;

// Places the children of its object in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup), inside `padding`, `spacing` apart, in child order (rows run from the
// left, columns from the top). The children laid out are the active ones with a RectTransform
// and no LayoutElement telling it to skip them.
//
// Along the row, each child gets its minimum size when the group is too small for the
// minimums, its preferred size when there is room, a blend in between, and then its share of
// what is left over by its flexible size. Across the row, a child fills the inner height up to
// its preferred size (all of it when it is flexible). With child-control off along an axis, the
// child keeps its own size there and is only placed. Force-expand makes every child flexible
// (at least 1) along that axis. Where children do not fill the space, childAlignment places them.
//
// A group is itself a layout element to a group above it: it needs its padding, its children's
// sizes and the spacing. Groups are rebuilt by the UI system (LayoutRebuilder) each frame,
// before pointer dispatch and before drawing; the children's rectangles are the group's output
// and are overwritten then.
class LayoutGroup : public Component {
public:
    static const TypeInfo& typeInfo;

    // --- settings (canvas units) ---

    RectOffset padding;
    // Between neighbours along the row or column.
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Whether the group sets its children's width and height (else only their positions).
    bool childControlWidth = true;
    bool childControlHeight = true;
    // Whether every child takes a share of the spare room along that axis.
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // True for a column.
    virtual bool IsVertical() const = 0;

    // The group's needs along an axis (0 width, 1 height) as of the last layout pass.
    float TotalMinSize(int axis) const { return totalMin_[axis]; }
    float TotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float TotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }

    std::vector<RectTransform*> LayoutChildren() const;

    // The two steps of a pass along one axis: needs (children's groups first), then placement
    // (parents' groups first). LayoutRebuilder runs them, widths before heights.
    void CalculateLayoutInput(int axis);
    void SetLayout(int axis);

    void Awake() override;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

private:
    void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                    float& flexible) const;
    bool ControlsSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool ForcesExpand(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    float PaddingAlong(int axis) const { return axis == 0 ? padding.Horizontal() : padding.Vertical(); }
    float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding, float available) const;
    static void PlaceChild(RectTransform& child, int axis, float position, float size);

    float totalMin_[2] = {0.0f, 0.0f};
    float totalPreferred_[2] = {0.0f, 0.0f};
    float totalFlexible_[2] = {0.0f, 0.0f};
};

}  // namespace engine
