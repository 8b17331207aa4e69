/*
 * Listens to the level flow, the spawner and the blocks, and turns what they raise into events of
 * the analytics service. The overloads without a level number read the current one from
 * LevelContext and pass it to the numbered ones. Event names are put together here, and the
 * service is looked up again for each event, so nothing is sent while there are no outside
 * services. firstLoadReported links Start to the first scene load, so that level 1 is not reported
 * twice.
 */
#include "game/analytics/AnalyticsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/services/OutsideServices.h"
#include "engine/reflect/Reflect.h"
#include "game/LevelContext.h"
#include "game/analytics/AnalyticsNumberFormat.h"
#include "game/combat/DestroyableBlock.h"
#include "game/swarm/EntourageManager.h"
#include "game/swarm/FollowersSpawner.h"
#include "values/ScriptableFloat.h"

namespace {

// Null while no outside services are current, so each caller tests the result before sending.
engine::AnalyticsService* Service() {
    engine::OutsideServices* services = engine::OutsideServices::Current();
    return services != nullptr ? &services->Analytics() : nullptr;
}

std::string LevelProgression(int levelNumber) {
    return "level_" + AnalyticsNumberFormat::ThreeDigits(levelNumber);
}

// The listeners among the overloads.
constexpr void (AnalyticsManager::*kLevelCompleted)(int) = &AnalyticsManager::LevelCompleted;
// The typed constant picks the overload without a level number and gives AddListener and
// RemoveListener the same pointer. kLevelCompleted picks the numbered one, since its callback
// passes the completed level.
constexpr void (AnalyticsManager::*kAntsPerLevel)() = &AnalyticsManager::AntsPerLevel;

}  // namespace

const engine::TypeInfo& AnalyticsManager::typeInfo =
    engine::Reflect<AnalyticsManager>("AnalyticsManager")
        .Base<engine::Component>()
        .Field("antsCount", &AnalyticsManager::antsCount)
        .Hook("OnLevelLoaded", &AnalyticsManager::OnLevelLoaded)
        .Operation("LevelStarted", static_cast<void (AnalyticsManager::*)()>(&AnalyticsManager::LevelStarted))
        .Operation("LevelCompleted",
                   static_cast<void (AnalyticsManager::*)()>(&AnalyticsManager::LevelCompleted))
        .Operation("AntsPerLevel", static_cast<void (AnalyticsManager::*)()>(&AnalyticsManager::AntsPerLevel))
        .Operation("BlockDestroyed", &AnalyticsManager::BlockDestroyed)
        .Operation("DesignEvent", static_cast<void (AnalyticsManager::*)(const std::string&)>(
                                      &AnalyticsManager::DesignEvent))
        .Operation("OnNewLevelLoaded", &AnalyticsManager::OnNewLevelLoaded);

void AnalyticsManager::Start() {
    OnLevelLoaded.AddListener(this, &AnalyticsManager::ReportLoadedLevel);
    LevelContext::OnLevelCompleted.AddListener(this, kLevelCompleted);
    FollowersSpawner::OnFollowersSpawned.AddListener(this, kAntsPerLevel);
    DestroyableBlock::OnBlockDestroyed.AddListener(this, &AnalyticsManager::BlockDestroyed);
    // OnDestroy goes by this flag, so a manager that never started has nothing to remove.
    listening = true;
    // On level 1 the start is sent now and the flag makes ReportLoadedLevel pass over the next
    // load. On level 4, say, nothing is sent until the scene reports its load.
    if (LevelContext::CurrentLevelNumber() != 1) return;
    LevelStarted();
    firstLoadReported = true;
}

// Mirrors Start pair by pair. Three of the lists are static and can outlive the manager, so an
// entry left behind would refer to a destroyed object; a listener added in Start needs its removal
// here.
void AnalyticsManager::OnDestroy() {
    if (!listening) return;
    listening = false;
    OnLevelLoaded.RemoveListener(this, &AnalyticsManager::ReportLoadedLevel);
    LevelContext::OnLevelCompleted.RemoveListener(this, kLevelCompleted);
    FollowersSpawner::OnFollowersSpawned.RemoveListener(this, kAntsPerLevel);
    DestroyableBlock::OnBlockDestroyed.RemoveListener(this, &AnalyticsManager::BlockDestroyed);
}

// Goes through the hook, so other listeners of OnLevelLoaded hear of the load as well. Until Start
// has bound ReportLoadedLevel, a call reports no level start.
void AnalyticsManager::OnNewLevelLoaded() { OnLevelLoaded.Invoke(); }

// Passes over one load at most. Starting on level 1, Start sends the event, the first load only
// clears the flag, and a second load of level 1 is reported again.
void AnalyticsManager::ReportLoadedLevel() {
    if (firstLoadReported) {
        firstLoadReported = false;
        return;
    }
    LevelStarted();
}

void AnalyticsManager::LevelStarted() { LevelStarted(LevelContext::CurrentLevelNumber()); }

void AnalyticsManager::LevelStarted(int levelNumber) {
    if (engine::AnalyticsService* service = Service())
        service->AddProgressionEvent(engine::ProgressionStatus::Start, LevelProgression(levelNumber));
}

void AnalyticsManager::LevelCompleted() { LevelCompleted(LevelContext::CurrentLevelNumber()); }

void AnalyticsManager::LevelCompleted(int levelNumber) {
    if (engine::AnalyticsService* service = Service())
        service->AddProgressionEvent(engine::ProgressionStatus::Complete, LevelProgression(levelNumber));
}

void AnalyticsManager::AntsPerLevel() { AntsPerLevel(LevelContext::CurrentLevelNumber()); }

void AnalyticsManager::AntsPerLevel(int levelNumber) {
    // What is sent is the value antsCount holds at this moment; the spawn callback itself passes
    // no number.
    ScriptableFloat* ants = antsCount.Get();
    if (ants == nullptr) {
        engine::Log::Error("AnalyticsManager on '" + GetGameObject()->Name() +
                           "': antsCount is not set, so spawned ants are not reported.");
        return;
    }
    // A fraction is kept: 2.5 on level 7 gives "level_7:generated_ants:2.5".
    DesignEvent("level_" + std::to_string(levelNumber) +
                ":generated_ants:" + AnalyticsNumberFormat::PlainCount(ants->GetValue()));
}

void AnalyticsManager::BlockDestroyed(const std::string& blockId) {
    DesignEvent("level_" + std::to_string(LevelContext::CurrentLevelNumber()) + ":blockDestroyed:" + blockId);
}

// The name has no underscore: 7 gives "level007", where LevelStarted(7) sends "level_007".
void AnalyticsManager::RecordProgression(engine::ProgressionStatus status, int progress) {
    if (engine::AnalyticsService* service = Service())
        service->AddProgressionEvent(status, "level" + AnalyticsNumberFormat::ThreeDigits(progress));
}

// Reports the whole current value as a gain, not a change since the last call. The null test is
// needed here because the value is read before ReportStat makes its own test.
void AnalyticsManager::StatValue(ScriptableFloat* stat, const std::string& type) {
    if (stat != nullptr) ReportStat(engine::ResourceFlowType::Source, stat, stat->GetValue(), type);
}

void AnalyticsManager::StatIncreased(ScriptableFloat* stat, float amount) {
    ReportStat(engine::ResourceFlowType::Source, stat, amount, "Stat");
}

// The loss is expressed by the Sink flow; the amount goes out with the sign it was given.
void AnalyticsManager::StatDecreased(ScriptableFloat* stat, float amount) {
    ReportStat(engine::ResourceFlowType::Sink, stat, amount, "Stat");
}

// The shared end of the three stat reports. A null stat or a missing service drops the event
// without a log entry.
void AnalyticsManager::ReportStat(engine::ResourceFlowType flow, ScriptableFloat* stat, float amount,
                                  const std::string& type) {
    engine::AnalyticsService* service = Service();
    if (service == nullptr || stat == nullptr) return;
    service->AddResourceEvent(flow, stat->GetDisplayName(false), amount, type, stat->id);
}

void AnalyticsManager::DesignEvent(const std::string& eventName, float eventValue) {
    if (engine::AnalyticsService* service = Service()) service->AddDesignEvent(eventName, eventValue);
}

void AnalyticsManager::DesignEvent(const std::string& eventName) {
    if (engine::AnalyticsService* service = Service()) service->AddDesignEvent(eventName);
}
