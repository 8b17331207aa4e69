#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"
#include "kit/utilities/ui/ZPointerEventSystem3D.h"

#include <string>

// Sets a trigger of its object's animator when the pointer comes over the object (a lying ant
// pops up to say it can be picked), as the scene's ZPointerEventSystem3D tells it.
class HoverTrigger : public engine::Component, public ZUtilities::IZPointerEnter {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---
    std::string trigger = "Spawn";

    void OnZPointerEnter() override;
};
