/*
 * Looks the analytics manager up through the runtime on the first run and hands the level load to
 * it; the manager decides whether that load counts as a level start.
 */
#include "game/analytics/AnalyticsLevelLink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflect.h"
#include "game/analytics/AnalyticsManager.h"

const engine::TypeInfo& AnalyticsLevelLink::typeInfo =
    engine::Reflect<AnalyticsLevelLink>("AnalyticsLevelLink").Base<engine::Component>();

void AnalyticsLevelLink::Start() {
    AnalyticsManager* analytics = GetGameObject()->GetRuntime()->FindFirst<AnalyticsManager>();
    // Without a manager the load is logged as an error and goes unreported.
    if (analytics == nullptr) {
        engine::Log::Error(
            "AnalyticsLevelLink on '" + GetGameObject()->Name() +
            "': there is no AnalyticsManager; is the \"GlobalManagers\" template holding one?");
        return;
    }
    analytics->OnNewLevelLoaded();
}
