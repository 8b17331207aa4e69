#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeInfo.h"

// Tells the analytics manager, which lives in the managers group, that a level scene has loaded:
// it sits in every level scene and calls AnalyticsManager::OnNewLevelLoaded when it first runs.
class AnalyticsLevelLink : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    void Start() override;
};
