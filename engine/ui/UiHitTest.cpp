/*
 * Finds the graphics under a point by going through the draw list backwards, so that the one drawn
 * last comes first.
 */
#include "engine/ui/UiHitTest.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// Each call refills the list that UiDrawList keeps, so it must not run while a caller is still
// iterating over a result of Collect.
std::vector<Graphic*> UiHitTest::Hits(const Vector2& screenPoint, bool firstOnly) {
    std::vector<Graphic*> out;
    // Collect brings every rectangle up to date, so the checks below need not.
    const std::vector<UiDrawItem>& items = UiDrawList::Collect();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!it->receivesHits || !g->raycastTarget) continue;
        // The part of a graphic that a mask cuts away takes no hits either.
        if (it->clipped && !it->clip.Contains(screenPoint)) continue;
        const RectTransform* rect = g->GetRectTransform();
        if (rect == nullptr || !rect->ContainsNow(screenPoint) || !g->IsRaycastLocationValid(screenPoint))
            continue;
        out.push_back(g);
        if (firstOnly) break;
    }
    return out;
}

std::vector<Graphic*> UiHitTest::RaycastAll(const Vector2& screenPoint) { return Hits(screenPoint, false); }

Graphic* UiHitTest::Raycast(const Vector2& screenPoint) {
    const std::vector<Graphic*> hits = Hits(screenPoint, true);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
