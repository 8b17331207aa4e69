/*
 * Sends level starts, level completions and the game start to the publisher's service, and spawned
 * ants, destroyed blocks and beaten bosses to the analytics service as design events. Start binds
 * two kinds of listener: free functions for the level reports, bound once and shared, and member
 * functions bound for each manager and removed in OnDestroy. Both kinds look the services up when
 * an event arrives and send nothing if there are none.
 */
#include "game/analytics/QuarnAnalyticsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/platform/services/OutsideServices.h"
#include "engine/reflect/Reflect.h"
#include "game/LevelContext.h"
#include "game/analytics/AnalyticsNumberFormat.h"
#include "game/combat/Boss.h"
#include "game/combat/DestroyableBlock.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/FollowersSpawner.h"
#include "values/ScriptableFloat.h"

namespace {

// Shared by all managers. It must return to false when the level callback lists are emptied at
// runtime shutdown; if it stayed true, the first manager of the next runtime would skip the
// binding and level reports would cease.
bool levelReportsBound = false;
const engine::StaticReset quarnAnalyticsManagerReset{[] { levelReportsBound = false; }};

engine::OutsideServices* Services() { return engine::OutsideServices::Current(); }

// Nothing here counts attempts, so a replayed level is reported as attempt 1 again.
engine::PublisherLevelEvent LevelEvent(int levelNum) {
    engine::PublisherLevelEvent event;
    event.level = levelNum;
    event.attemptNumber = 1;
    return event;
}

void ReportLevelStart(int levelNum) {
    if (engine::OutsideServices* services = Services())
        services->Publisher().LevelStart(LevelEvent(levelNum));
}

void ReportLevelComplete(int levelNum) {
    if (engine::OutsideServices* services = Services())
        services->Publisher().LevelComplete(LevelEvent(levelNum));
}

void Design(const std::string& eventName) {
    if (engine::OutsideServices* services = Services()) services->Analytics().AddDesignEvent(eventName);
}

// Reads the level when the event is sent. The number is padded, unlike in AnalyticsManager's
// design events: "level_007" here, "level_7" there.
std::string LevelPrefix() {
    return "level_" + AnalyticsNumberFormat::ThreeDigits(LevelContext::CurrentLevelNumber());
}

}  // namespace

const engine::TypeInfo& QuarnAnalyticsManager::typeInfo =
    engine::Reflect<QuarnAnalyticsManager>("QuarnAnalyticsManager")
        .Base<engine::Component>()
        .Field("antsCount", &QuarnAnalyticsManager::antsCount)
        .Operation("OnLevelStarted", &QuarnAnalyticsManager::OnLevelStarted)
        .Operation("OnLevelCompleted", &QuarnAnalyticsManager::OnLevelCompleted)
        .Operation("OnAntSpawned", &QuarnAnalyticsManager::OnAntSpawned)
        .Operation("OnBlockDestroyed", &QuarnAnalyticsManager::OnBlockDestroyed)
        .Operation("OnBossBeaten", &QuarnAnalyticsManager::OnBossBeaten)
        .Operation("Fire", &QuarnAnalyticsManager::Fire);

void QuarnAnalyticsManager::Start() {
    if (!levelReportsBound) {
        levelReportsBound = true;
        LevelContext::OnLevelStarted.AddListener(&ReportLevelStart);
        LevelContext::OnLevelCompleted.AddListener(&ReportLevelComplete);
    }
    FollowersSpawner::OnFollowersSpawned.AddListener(this, &QuarnAnalyticsManager::OnAntSpawned);
    DestroyableBlock::OnBlockDestroyed.AddListener(this, &QuarnAnalyticsManager::OnBlockDestroyed);
    Boss::OnBossBeaten.AddListener(this, &QuarnAnalyticsManager::OnBossBeaten);
    listening = true;
}

// Removes only the listeners that hold this manager. The level reports stay bound and
// levelReportsBound stays true, so a later manager does not add them again.
void QuarnAnalyticsManager::OnDestroy() {
    if (!listening) return;
    listening = false;
    FollowersSpawner::OnFollowersSpawned.RemoveListener(this, &QuarnAnalyticsManager::OnAntSpawned);
    DestroyableBlock::OnBlockDestroyed.RemoveListener(this, &QuarnAnalyticsManager::OnBlockDestroyed);
    Boss::OnBossBeaten.RemoveListener(this, &QuarnAnalyticsManager::OnBossBeaten);
}

// Sends the same report as the listener bound in Start, so calling this for a level that also
// raised LevelContext::OnLevelStarted reports it twice.
void QuarnAnalyticsManager::OnLevelStarted(int levelNum) { ReportLevelStart(levelNum); }

void QuarnAnalyticsManager::OnLevelCompleted(int levelNum) { ReportLevelComplete(levelNum); }

void QuarnAnalyticsManager::OnAntSpawned() {
    ScriptableFloat* ants = antsCount.Get();
    // An unset count is logged at each spawn, and no event with a made-up zero is sent.
    if (ants == nullptr) {
        engine::Log::Error("QuarnAnalyticsManager on '" + GetGameObject()->Name() +
                           "': antsCount is not set, so spawned ants are not reported.");
        return;
    }
    // The count is rounded before padding: 12.4 on level 7 gives "level_007:generated_ants:012".
    Design(LevelPrefix() + ":generated_ants:" + AnalyticsNumberFormat::ThreeDigitCount(ants->GetValue()));
}

void QuarnAnalyticsManager::OnBlockDestroyed(const std::string& blockID) {
    Design(LevelPrefix() + ":blockDestroyed:" + blockID);
}

void QuarnAnalyticsManager::OnBossBeaten(const std::string& bossID) {
    Design(LevelPrefix() + ":bossBeaten:" + bossID);
}

void QuarnAnalyticsManager::Fire() {
    if (engine::OutsideServices* services = Services()) services->Publisher().GameStart();
}
