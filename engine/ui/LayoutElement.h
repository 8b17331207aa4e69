#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class RectTransform;

// The sizes a layout group gives a child, in canvas units; a negative value leaves that size to
// whatever else the child has (a nested layout group's needs, else 0).
//   minimum    the child never gets less, even when the group is too small
//   preferred  what it gets when there is room
//   flexible   its share of the room left after every child has its preferred size
class LayoutElement final : public Component {
public:
    static const TypeInfo& typeInfo;

    // --- settings ---

    // Not laid out at all: the group skips the child and leaves its rectangle alone.
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    // What a layout reads of a child along an axis (0 width, 1 height). The preferred size is
    // never below the minimum.
    static float MinSize(const RectTransform& child, int axis);
    static float PreferredSize(const RectTransform& child, int axis);
    static float FlexibleSize(const RectTransform& child, int axis);
    // Whether a live element on the child tells the group to skip it.
    static bool IgnoresLayout(const RectTransform& child);
};

}  // namespace engine
