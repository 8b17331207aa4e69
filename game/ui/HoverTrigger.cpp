/*
 * Passes a pointer entering the object on to the animator beside it, as a named trigger.
 */
#include "game/ui/HoverTrigger.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

const engine::TypeInfo& HoverTrigger::typeInfo = engine::Reflect<HoverTrigger>("HoverTrigger")
                                                     .Base<engine::Component>()
                                                     .Field("trigger", &HoverTrigger::trigger);

void HoverTrigger::OnZPointerEnter() {
    // The animator is looked up on each entry; an object without one ignores the pointer.
    if (auto* animator = GetGameObject()->GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}
