#include "engine/ui/UiDrawList.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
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

namespace engine {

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

namespace {

template <class T>
T* Live(const GameObject& object) {
    return FirstLiveComponent<T>(object);
}

// Scene load order, then the sibling index at each level from the root down.
std::vector<std::size_t> HierarchyPath(const GameObject& object) {
    std::vector<std::size_t> path;
    for (const Transform* t = object.GetTransform(); t != nullptr; t = t->Parent())
        path.push_back(t->SiblingIndex());
    std::size_t scene = 0;
    if (const Runtime* runtime = object.GetRuntime()) {
        const std::vector<Scene*> scenes = runtime->LoadedScenes();
        scene = static_cast<std::size_t>(std::find(scenes.begin(), scenes.end(), object.GetScene()) -
                                         scenes.begin());
    }
    path.push_back(scene);
    std::reverse(path.begin(), path.end());
    return path;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

}  // namespace

void UiDrawList::Visit(const GameObject& object, const Rect& parentRect, WalkState state, std::size_t batch,
                       std::vector<Batch>& batches, bool isRootCanvas) {
    RectTransform* rect = object.GetComponent<RectTransform>();
    Rect own{};
    if (rect != nullptr) {
        if (!isRootCanvas) rect->ResolveWith(parentRect, true);
        own = rect->rect_;
    }
    if (!isRootCanvas) {
        if (Canvas* nested = Live<Canvas>(object)) {
            state.canvas = nested;
            state.canvasTakesHits = Live<UiRaycaster>(object) != nullptr;
            if (nested->overrideSorting) {
                batches.push_back(Batch{nested->sortingOrder, HierarchyPath(object), {}});
                batch = batches.size() - 1;
            }
        }
    }
    ForEachComponent<const CanvasGroup>(object, [&state](const CanvasGroup* group) {
        if (!group->IsActiveAndEnabled()) return;
        state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        if (!group->blocksRaycasts) state.blocksRaycasts = false;
    });
    ForEachComponent<Graphic>(object, [&](Graphic* graphic) {
        if (!graphic->IsActiveAndEnabled()) return;
        Color color = graphic->DrawColor();
        color.a *= state.alpha;
        batches[batch].items.push_back(UiDrawItem{graphic, state.canvas, batches[batch].order, color,
                                                  state.clipped, state.clip,
                                                  state.canvasTakesHits && state.blocksRaycasts});
    });
    if (rect != nullptr && Live<RectMask>(object) != nullptr) {
        const Rect mask = rect->ScreenRect();
        state.clip = state.clipped ? Intersect(state.clip, mask) : mask;
        state.clipped = true;
    }
    for (const Transform* child : object.GetTransform()->Children()) {
        const GameObject& go = *child->GetGameObject();
        if (go.ActiveInHierarchy()) Visit(go, own, state, batch, batches, false);
    }
}

std::vector<UiDrawItem> UiDrawList::Collect() {
    std::vector<Batch> batches;
    const std::vector<Canvas*> canvases = Canvas::LiveCanvases();
    for (Canvas* canvas : canvases) {
        RectTransform* rect = canvas->GetRectTransform();
        if (rect == nullptr || !canvas->IsRootCanvas()) continue;
        rect->Refresh();
        const GameObject& object = *canvas->GetGameObject();
        WalkState state;
        state.canvas = canvas;
        state.canvasTakesHits = Live<UiRaycaster>(object) != nullptr;
        batches.push_back(Batch{canvas->sortingOrder, HierarchyPath(object), {}});
        Visit(object, Rect{}, state, batches.size() - 1, batches, true);
    }
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.path < b.path;
    });
    std::vector<UiDrawItem> out;
    for (Batch& b : batches) out.insert(out.end(), b.items.begin(), b.items.end());
    return out;
}

}  // namespace engine
