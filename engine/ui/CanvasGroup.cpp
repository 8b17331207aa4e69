/*
 * Decides whether the controls on an object may react, climbing from the object itself up its
 * Transform parents and stopping at the first one that forbids it. Groups that are disabled or
 * inactive have no say.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/ComponentWalk.h"

namespace engine {

const TypeInfo& CanvasGroup::typeInfo = Reflect<CanvasGroup>("CanvasGroup")
                                            .Base<Component>()
                                            .Field("alpha", &CanvasGroup::alpha)
                                            .Field("interactable", &CanvasGroup::interactable)
                                            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = object.GetTransform(); t != nullptr; t = t->Parent()) {
        bool allows = true;
        // The visitor cannot end the loop early, so a flag gathers the answer; one locked group
        // among several on an object is enough.
        ForEachComponent<const CanvasGroup>(*t->GetGameObject(), [&allows](const CanvasGroup* g) {
            if (g->IsActiveAndEnabled() && !g->interactable) allows = false;
        });
        if (!allows) return false;
    }
    return true;
}

}  // namespace engine
