/*
 * Lays out children in two steps per axis. CalculateLayoutInput folds their sizes into stored
 * minimum, preferred and flexible totals, padding included. SetLayout then divides the group's
 * actual size among them, reading those totals along the row or column, so they must be up to date
 * by then. Both steps take the children and their sizes from LayoutChildren and ChildSizes, which
 * keeps the totals and the placement in agreement.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/ComponentWalk.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

const TypeInfo& LayoutGroup::typeInfo =
    Reflect<LayoutGroup>("LayoutGroup")
        .Base<Component>()
        .Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("childControlWidth", &LayoutGroup::childControlWidth)
        .Field("childControlHeight", &LayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);

// SetLayout returns without placing anything when the object has no RectTransform.
void LayoutGroup::Awake() { RectTransform::Require(*GetGameObject()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    const Transform* t = GetTransform();
    if (t == nullptr) return out;
    for (const Transform* child : t->Children()) {
        const GameObject* go = child->GetGameObject();
        if (!go->ActiveInHierarchy()) continue;
        RectTransform* rect = FirstComponent<RectTransform>(*go);
        if (rect != nullptr && !LayoutElement::IgnoresLayout(*rect)) out.push_back(rect);
    }
    return out;
}

void LayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                             float& flexible) const {
    if (ControlsSize(axis)) {
        min = LayoutElement::MinSize(child, axis);
        preferred = LayoutElement::PreferredSize(child, axis);
        flexible = LayoutElement::FlexibleSize(child, axis);
    } else {
        // An uncontrolled child is rigid: minimum and preferred are both its own size. SizeDelta
        // is the full size only while the two anchors meet on this axis, which PlaceChild brings
        // about.
        min = preferred = child.SizeDelta()[axis];
        flexible = 0.0f;
    }
    // Raises a smaller share to 1 but keeps a larger one. For an uncontrolled child this widens
    // its slot, not the child.
    if (ForcesExpand(axis)) flexible = std::max(flexible, 1.0f);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment) : FractionFromTop(childAlignment);
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding, float available) const {
    // With 200 available, padding 10 + 10 and 100 required, the surplus is 80, and an alignment of
    // 0.5 starts at 10 + 40 = 50. A negative surplus makes the content overflow according to the
    // same fraction.
    const float surplus = available - (requiredWithoutPadding + PaddingAlong(axis));
    return PaddingStart(axis) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::PlaceChild(RectTransform& child, int axis, float position, float size) {
    // Vertical positions are measured down from the top edge, so columns run downwards although y
    // points up.
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                        position, size);
}

void LayoutGroup::CalculateLayoutInput(int axis) {
    const float pad = PaddingAlong(axis);
    // True when this axis is perpendicular to the run of children: the height of a row or the
    // width of a column.
    const bool across = IsVertical() != (axis == 1);
    float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
    const std::vector<RectTransform*> children = LayoutChildren();
    for (const RectTransform* child : children) {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        ChildSizes(*child, axis, min, preferred, flexible);
        // Across, the largest child decides; along, the sizes add up.
        if (across) {
            totalMin = std::max(min + pad, totalMin);
            totalPreferred = std::max(preferred + pad, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop added one spacing per child, but n children have n - 1 gaps. An empty group keeps
    // just its padding.
    if (!across && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalMin_[axis] = totalMin;
    // Keeps the preferred total at or above the minimum, so the blend in SetLayout divides by a
    // positive number whenever the two differ.
    totalPreferred_[axis] = std::max(totalMin, totalPreferred);
    totalFlexible_[axis] = totalFlexible;
}

void LayoutGroup::SetLayout(int axis) {
    RectTransform* own = FirstComponent<RectTransform>(*GetGameObject());
    if (own == nullptr) return;
    // LocalRect resolves the parents first, so this sees the size a parent group has just given.
    const float size = own->LocalRect().Size()[axis];
    const bool control = ControlsSize(axis);
    const float alignment = AlignmentOnAxis(axis);
    const bool across = IsVertical() != (axis == 1);
    const std::vector<RectTransform*> children = LayoutChildren();

    if (across) {
        const float inner = size - PaddingAlong(axis);
        for (RectTransform* child : children) {
            float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
            ChildSizes(*child, axis, min, preferred, flexible);
            // With inner 180, minimum 50 and preferred 100, the child gets 100, or 180 when
            // flexible; with inner 30 it still gets 50 and overflows. The inner std::max keeps the
            // upper bound from falling below the lower one, which std::clamp requires.
            const float required = std::clamp(inner, min, std::max(min, flexible > 0.0f ? size : preferred));
            const float start = StartOffset(axis, required, size);
            if (control) {
                PlaceChild(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside the slot it would have filled.
                const float kept = child->SizeDelta()[axis];
                PlaceChild(*child, axis, start + (required - kept) * alignment, kept);
            }
        }
        return;
    }

    float position = PaddingStart(axis);
    float perFlexible = 0.0f;
    // For size 300, preferred total 200 and flexible total 2, each unit of flexibility is worth
    // 50.
    const float surplus = size - totalPreferred_[axis];
    if (surplus > 0.0f) {
        // With no child to take the surplus, the whole run is shifted by the alignment.
        // StartOffset adds the padding itself, so it is taken off the total here.
        if (totalFlexible_[axis] == 0.0f)
            position = StartOffset(axis, totalPreferred_[axis] - PaddingAlong(axis), size);
        else
            perFlexible = surplus / totalFlexible_[axis];
    }
    // 0 gives minimum sizes, 1 preferred ones: totals of 100 and 200 in a size of 150 give 0.5.
    // With equal totals it stays 0, and the minimum already is the preferred size.
    float blend = 0.0f;
    if (totalMin_[axis] != totalPreferred_[axis])
        blend = std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
        ChildSizes(*child, axis, min, preferred, flexible);
        const float childSize = min + (preferred - min) * blend + flexible * perFlexible;
        if (control) {
            PlaceChild(*child, axis, position, childSize);
        } else {
            const float kept = child->SizeDelta()[axis];
            PlaceChild(*child, axis, position + (childSize - kept) * alignment, kept);
        }
        // Advances by the slot rather than the kept size, so uncontrolled children stay in step
        // with the totals.
        position += childSize + spacing;
    }
}

}  // namespace engine
