#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

// Clips everything under its object to its rectangle: drawing, and pointer hits (a scroll view's
// viewport, so that scrolled-away items cannot be pressed).
class RectMask final : public Component {
public:
    static const TypeInfo& typeInfo;
};

}  // namespace engine
