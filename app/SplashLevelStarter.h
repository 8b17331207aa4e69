#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

// Sits in the "Splash" scene and asks the game manager for the current level when it first runs.
// It stands in for the start-up of the outside services, which asks for the level once they
// report ready.
class SplashLevelStarter : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    void Start() override;
};
