#pragma once

#include "engine/reflect/TypeInfo.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays its children out in a row, left to right (see LayoutGroup).
class HorizontalLayoutGroup final : public LayoutGroup {
public:
    static const TypeInfo& typeInfo;
    bool IsVertical() const override { return false; }
};

}  // namespace engine
