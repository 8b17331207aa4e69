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

using Self = QuarnAnalyticsManager;

bool levelReportsBound = false;
const engine::StaticReset reset{[] { levelReportsBound = false; }};

engine::OutsideServices* Services() { return engine::OutsideServices::Current(); }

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

std::string LevelPrefix() {
    return "level_" + AnalyticsNumberFormat::ThreeDigits(LevelContext::CurrentLevelNumber());
}

}  // namespace

const engine::TypeInfo& QuarnAnalyticsManager::typeInfo =
    engine::Reflect<QuarnAnalyticsManager>("QuarnAnalyticsManager")
        .Base<engine::Component>()
        .Field("antsCount", &Self::antsCount)
        .Operation("OnLevelStarted", &Self::OnLevelStarted)
        .Operation("OnLevelCompleted", &Self::OnLevelCompleted)
        .Operation("OnAntSpawned", &Self::OnAntSpawned)
        .Operation("OnBlockDestroyed", &Self::OnBlockDestroyed)
        .Operation("OnBossBeaten", &Self::OnBossBeaten)
        .Operation("Fire", &Self::Fire);

void QuarnAnalyticsManager::Start() {
    if (!levelReportsBound) {
        levelReportsBound = true;
        LevelContext::OnLevelStarted.AddListener(&ReportLevelStart);
        LevelContext::OnLevelCompleted.AddListener(&ReportLevelComplete);
    }
    FollowersSpawner::OnFollowersSpawned.AddListener(this, &Self::OnAntSpawned);
    DestroyableBlock::OnBlockDestroyed.AddListener(this, &Self::OnBlockDestroyed);
    Boss::OnBossBeaten.AddListener(this, &Self::OnBossBeaten);
    listening = true;
}

void QuarnAnalyticsManager::OnDestroy() {
    if (!listening) return;
    listening = false;
    FollowersSpawner::OnFollowersSpawned.RemoveListener(this, &Self::OnAntSpawned);
    DestroyableBlock::OnBlockDestroyed.RemoveListener(this, &Self::OnBlockDestroyed);
    Boss::OnBossBeaten.RemoveListener(this, &Self::OnBossBeaten);
}

void QuarnAnalyticsManager::OnLevelStarted(int levelNum) { ReportLevelStart(levelNum); }

void QuarnAnalyticsManager::OnLevelCompleted(int levelNum) { ReportLevelComplete(levelNum); }

void QuarnAnalyticsManager::OnAntSpawned() {
    ScriptableFloat* ants = antsCount.Get();
    if (ants == nullptr) {
        engine::Log::Error("QuarnAnalyticsManager on '" + GetGameObject()->Name() +
                           "': antsCount is not set, so spawned ants are not reported.");
        return;
    }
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
