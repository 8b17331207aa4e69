/*
 * Walks the objects under each root canvas depth first, gathers their graphics into batches, then
 * sorts the batches and joins them into one list. Canvas, alpha, clip and hit state go down the
 * walk by value, so what one object changes reaches its descendants but not its siblings.
 * Rectangles are resolved on the same walk, parents before children. Batches and result sit in one
 * static set of buffers that the next collection overwrites.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <cstdint>

namespace engine {

// The defaults are what a root canvas starts from: full alpha, no clip and no group blocking hits.
struct UiDrawList::WalkState {
    Canvas* canvas = nullptr;
    bool canvasTakesHits = false;
    bool blocksRaycasts = true;
    float alpha = 1.0f;
    bool clipped = false;
    Rect clip{};
};

struct UiDrawList::Batch {
    int order = 0;
    std::vector<std::size_t> path;  // where its canvas sits in the hierarchy, for ties
    std::vector<UiDrawItem> items;
};

// What a collection works in, kept from frame to frame so that a steady UI allocates nothing:
// batches past `used` are spares whose vectors keep their room.
struct UiDrawList::Buffers {
    std::vector<Batch> batches;
    std::size_t used = 0;
    std::vector<std::size_t> order;  // batch indices, drawing order
    std::vector<Canvas*> canvases;
    std::vector<UiDrawItem> items;

    // A new batch at the end, for the canvas on `object`; its index.
    std::size_t Open(int sortingOrder, const GameObject& object);
};

namespace {

template <class T>
T* Live(const GameObject& object) {
    return FirstLiveComponent<T>(object);
}

// Scene load order, then the sibling index at each level from the root down, into `path`.
void HierarchyPath(const GameObject& object, std::vector<std::size_t>& path) {
    path.clear();
    for (const Transform* t = object.GetTransform(); t != nullptr; t = t->Parent())
        path.push_back(t->SiblingIndex());
    const Runtime* runtime = object.GetRuntime();
    path.push_back(runtime != nullptr ? runtime->LoadedSceneIndex(object.GetScene()) : 0);
    // Gathered from the object upwards, so it is turned round for comparing: child 2 of root 0 in
    // scene 1 collects 2, 0, 1 and becomes {1, 0, 2}. A parent's path is the start of its child's
    // and so compares less.
    std::reverse(path.begin(), path.end());
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    // Rectangles that do not meet give an empty one, not a negative size: spans 0 to 10 and 20 to
    // 30 give x0 = 20 and x1 = 10, and both edges become 20.
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

std::size_t UiDrawList::Buffers::Open(int sortingOrder, const GameObject& object) {
    // Growing the vector may move the batches, so a batch is passed around by index; a reference
    // to one would not outlast the next Open.
    if (used == batches.size()) batches.emplace_back();
    Batch& batch = batches[used];
    batch.order = sortingOrder;
    HierarchyPath(object, batch.path);
    batch.items.clear();
    return used++;
}

void UiDrawList::Visit(const GameObject& object, const Rect& parentRect, WalkState state, std::size_t batch,
                       Buffers& buffers, bool isRootCanvas) {
    std::vector<Batch>& batches = buffers.batches;
    const std::uint16_t kinds = UiKindsOn(object);
    RectTransform* rect =
        (kinds & UiKind::kRectTransform) != 0 ? FirstComponent<RectTransform>(object) : nullptr;
    Rect own{};
    if (rect != nullptr) {
        // A root canvas was already refreshed by Collect. An object without a RectTransform hands
        // a default Rect to its children.
        if (!isRootCanvas) rect->ResolveWith(parentRect, true);
        own = rect->rect_;
    }
    if (!isRootCanvas && (kinds & UiKind::kCanvas) != 0) {
        // The nested canvas decides about hits for everything below it, even when it has no
        // raycaster and the outer one does. Without overrideSorting its graphics stay in the
        // surrounding batch.
        if (Canvas* nested = Live<Canvas>(object)) {
            state.canvas = nested;
            state.canvasTakesHits = Live<UiRaycaster>(object) != nullptr;
            if (nested->overrideSorting) batch = buffers.Open(nested->sortingOrder, object);
        }
    }
    if ((kinds & UiKind::kCanvasGroup) != 0) {
        ForEachComponent<const CanvasGroup>(object, [&state](const CanvasGroup* group) {
            if (!group->IsActiveAndEnabled()) return;
            // Alphas multiply on the way down: 0.5 inside 0.5 shows at 0.25. Blocking is one-way,
            // so a group further down cannot turn hits back on.
            state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            if (!group->blocksRaycasts) state.blocksRaycasts = false;
        });
    }
    if ((kinds & UiKind::kGraphic) != 0) {
        ForEachComponent<Graphic>(object, [&](Graphic* graphic) {
            if (!graphic->IsActiveAndEnabled()) return;
            Color color = graphic->DrawColor();
            color.a *= state.alpha;
            batches[batch].items.push_back(UiDrawItem{graphic, state.canvas, batches[batch].order, color,
                                                      state.clipped, state.clip,
                                                      state.canvasTakesHits && state.blocksRaycasts});
        });
    }
    // Done after the object's own graphics are listed, so a mask clips its descendants but not
    // itself. Masks inside masks narrow the clip further.
    if (rect != nullptr && (kinds & UiKind::kRectMask) != 0 && Live<RectMask>(object) != nullptr) {
        const Rect mask = rect->ScreenRect();
        state.clip = state.clipped ? Intersect(state.clip, mask) : mask;
        state.clipped = true;
    }
    for (const Transform* child : object.GetTransform()->Children()) {
        const GameObject& go = *child->GetGameObject();
        if (go.ActiveInHierarchy()) Visit(go, own, state, batch, buffers, false);
    }
}

UiDrawList::Buffers& UiDrawList::Kept() {
    static Buffers buffers;
    return buffers;
}

const StaticReset keptBuffersReset{[] { UiDrawList::ReleaseBuffers(); }};

// Assigning empty buffers gives up the storage, which clear() would keep. The list last returned
// by Collect is emptied with it.
void UiDrawList::ReleaseBuffers() { Kept() = Buffers{}; }

const std::vector<UiDrawItem>& UiDrawList::Collect() {
    Buffers& buffers = Kept();
    buffers.used = 0;
    // A copy: nothing here enables canvases, but the list is not ours to hold across the walk.
    buffers.canvases.assign(Canvas::LiveCanvases().begin(), Canvas::LiveCanvases().end());
    for (Canvas* canvas : buffers.canvases) {
        RectTransform* rect = canvas->GetRectTransform();
        // Nested canvases are reached by the walk from their root; starting here as well would
        // list their graphics twice.
        if (rect == nullptr || !canvas->IsRootCanvas()) continue;
        // Must come before Visit, which reads a root canvas's rectangle but does not resolve it.
        rect->Refresh();
        const GameObject& object = *canvas->GetGameObject();
        WalkState state;
        state.canvas = canvas;
        state.canvasTakesHits = Live<UiRaycaster>(object) != nullptr;
        Visit(object, Rect{}, state, buffers.Open(canvas->sortingOrder, object), buffers, true);
    }
    // By sorting order, then hierarchy; batches opened first go first on a full tie, as a stable
    // sort would keep them.
    buffers.order.clear();
    for (std::size_t i = 0; i < buffers.used; ++i) buffers.order.push_back(i);
    const std::vector<Batch>& batches = buffers.batches;
    std::sort(buffers.order.begin(), buffers.order.end(), [&batches](std::size_t a, std::size_t b) {
        if (batches[a].order != batches[b].order) return batches[a].order < batches[b].order;
        if (batches[a].path != batches[b].path) return batches[a].path < batches[b].path;
        return a < b;
    });
    buffers.items.clear();
    // Items already stand in walk order inside their batch, so joining whole batches finishes the
    // ordering.
    for (std::size_t i : buffers.order) {
        const std::vector<UiDrawItem>& items = batches[i].items;
        buffers.items.insert(buffers.items.end(), items.begin(), items.end());
    }
    return buffers.items;
}

}  // namespace engine
