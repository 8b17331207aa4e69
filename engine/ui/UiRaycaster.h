#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

// Put next to a Canvas: the canvas's graphics take pointer hits. A canvas without one (nested
// canvases included) is drawn but the pointer passes through it, so a UI object lifted onto a
// canvas of its own needs one as well to keep taking touches.
class UiRaycaster final : public Component {
public:
    static const TypeInfo& typeInfo;
};

}  // namespace engine
