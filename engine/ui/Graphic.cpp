/*
 * Finds the rectangle and the canvas a graphic belongs to by searching components on each call.
 * Nothing is cached, so the answers follow reparenting and disabled canvases at once, at the cost
 * of a walk per call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentWalk.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const TypeInfo& Graphic::typeInfo = Reflect<Graphic>("Graphic")
                                        .Base<Component>()
                                        .Field("color", &Graphic::color)
                                        .Field("raycastTarget", &Graphic::raycastTarget)
                                        .Operation("SetColor", &Graphic::SetColor)
                                        .Operation("SetAlpha", &Graphic::SetAlpha);

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject() ? FirstComponent<RectTransform>(*GetGameObject()) : nullptr;
}

Canvas* Graphic::GetCanvas() const {
    // Starts at the graphic's own object, unlike Canvas::ParentCanvas, so a live canvas beside the
    // graphic counts.
    for (const Transform* t = GetTransform(); t != nullptr; t = t->Parent()) {
        if (Canvas* c = FirstLiveComponent<Canvas>(*t->GetGameObject())) return c;
    }
    return nullptr;
}

void Graphic::Awake() { RectTransform::Require(*GetGameObject()); }

}  // namespace engine
