#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentWalk.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutRebuilder::Collect(const GameObject& object, std::vector<LayoutGroup*>& groups) {
    if (!object.ActiveInHierarchy()) return;
    ForEachComponent<LayoutGroup>(object, [&groups](LayoutGroup* g) {
        if (g->IsActiveAndEnabled()) groups.push_back(g);
    });
    for (const Transform* child : object.GetTransform()->Children()) Collect(*child->GetGameObject(), groups);
}

void LayoutRebuilder::Run(const std::vector<LayoutGroup*>& groups) {
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->CalculateLayoutInput(axis);
        for (LayoutGroup* g : groups) g->SetLayout(axis);
    }
}

void LayoutRebuilder::RebuildAll() {
    // Kept from call to call, so a steady UI allocates nothing here.
    static std::vector<LayoutGroup*> groups;
    static std::vector<Canvas*> canvases;
    groups.clear();
    // A copy: nothing here enables canvases, but the list is not ours to hold across calls.
    canvases.assign(Canvas::LiveCanvases().begin(), Canvas::LiveCanvases().end());
    for (const Canvas* c : canvases) {
        if (c->IsRootCanvas()) Collect(*c->GetGameObject(), groups);
    }
    Run(groups);
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    std::vector<LayoutGroup*> groups;
    Collect(*root.GetGameObject(), groups);
    Run(groups);
}

}  // namespace engine
