#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class GameObject;

// Fades, locks or lets the pointer through a whole UI subtree at once, as show and hide
// animations do: everything under it is drawn with its alpha multiplied in, its controls are not
// interactable while `interactable` is off, and its graphics take no hits while `blocksRaycasts`
// is off. Groups above one another combine.
class CanvasGroup final : public Component {
public:
    static const TypeInfo& typeInfo;

    // --- settings ---

    // 0..1, multiplied into the alpha of everything under it.
    float alpha = 1.0f;
    // Whether the controls under it react.
    bool interactable = true;
    // Whether the graphics under it take pointer hits.
    bool blocksRaycasts = true;

    // Every live group at or above `object` lets its controls react.
    static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine
