#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

#include <string>

// Shows the level being played on the Text of its object: "Level 3". It reads the number from
// GameManager when it starts, so a label in a level scene always names that level.
class LevelNumberText : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // Written before the number.
    std::string prefix = "Level ";

    void Start() override;
};
