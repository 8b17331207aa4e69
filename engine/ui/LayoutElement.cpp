/*
 * Works out what one child needs along an axis by asking its first live LayoutElement, then its
 * first live LayoutGroup, and otherwise using 0. Each value is settled separately, so an element
 * may set the minimum and leave the preferred size to a nested group. A group answers with the
 * totals stored by its last CalculateLayoutInput, so nested groups must be calculated before the
 * group above them.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

const TypeInfo& LayoutElement::typeInfo = Reflect<LayoutElement>("LayoutElement")
                                              .Base<Component>()
                                              .Field("ignoreLayout", &LayoutElement::ignoreLayout)
                                              .Field("minWidth", &LayoutElement::minWidth)
                                              .Field("minHeight", &LayoutElement::minHeight)
                                              .Field("preferredWidth", &LayoutElement::preferredWidth)
                                              .Field("preferredHeight", &LayoutElement::preferredHeight)
                                              .Field("flexibleWidth", &LayoutElement::flexibleWidth)
                                              .Field("flexibleHeight", &LayoutElement::flexibleHeight);

namespace {

// Only the first live element counts; a second one is not consulted, even for values the first
// leaves negative.
const LayoutElement* LiveElement(const RectTransform& child) {
    for (const LayoutElement* e : child.GetGameObject()->GetComponents<LayoutElement>()) {
        if (e->IsActiveAndEnabled()) return e;
    }
    return nullptr;
}

const LayoutGroup* LiveGroup(const RectTransform& child) {
    for (const LayoutGroup* g : child.GetGameObject()->GetComponents<LayoutGroup>()) {
        if (g->IsActiveAndEnabled()) return g;
    }
    return nullptr;
}

// The element's value if it sets one, else the nested group's, else `fallback`.
template <class FromElement, class FromGroup>
float Property(const RectTransform& child, FromElement fromElement, FromGroup fromGroup, float fallback) {
    if (const LayoutElement* e = LiveElement(child)) {
        const float v = fromElement(*e);
        // Zero counts as set: a minWidth of 0 hides a nested group's 120, while -1 lets the 120
        // through.
        if (v >= 0.0f) return v;
    }
    if (const LayoutGroup* g = LiveGroup(child)) return fromGroup(*g);
    return fallback;
}

}  // namespace

float LayoutElement::MinSize(const RectTransform& child, int axis) {
    return Property(
        child, [axis](const LayoutElement& e) { return axis == 0 ? e.minWidth : e.minHeight; },
        [axis](const LayoutGroup& g) { return g.TotalMinSize(axis); }, 0.0f);
}

float LayoutElement::PreferredSize(const RectTransform& child, int axis) {
    const float preferred = Property(
        child, [axis](const LayoutElement& e) { return axis == 0 ? e.preferredWidth : e.preferredHeight; },
        [axis](const LayoutGroup& g) { return g.TotalPreferredSize(axis); }, 0.0f);
    // An element with minWidth 80 and preferredWidth 50 reports 80. So does one that leaves the
    // preferred width unset with no group on the child, where the fallback of 0 is raised to the
    // minimum.
    return std::max(preferred, MinSize(child, axis));
}

float LayoutElement::FlexibleSize(const RectTransform& child, int axis) {
    // A nested group with flexible children is therefore flexible itself, unless an element beside
    // it sets a value of 0 or more.
    return Property(
        child, [axis](const LayoutElement& e) { return axis == 0 ? e.flexibleWidth : e.flexibleHeight; },
        [axis](const LayoutGroup& g) { return g.TotalFlexibleSize(axis); }, 0.0f);
}

bool LayoutElement::IgnoresLayout(const RectTransform& child) {
    // A disabled element is not live, so its ignoreLayout has no effect.
    const LayoutElement* e = LiveElement(child);
    return e != nullptr && e->ignoreLayout;
}

}  // namespace engine
