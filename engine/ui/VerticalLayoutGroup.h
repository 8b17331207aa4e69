#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays its children out in a column, top to bottom (see LayoutGroup).
class VerticalLayoutGroup final : public LayoutGroup {
public:
    static const TypeInfo& typeInfo;
    bool IsVertical() const override { return true; }
};

}  // namespace engine
