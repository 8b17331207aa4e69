#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/platform/services/AnalyticsService.h"
#include "engine/reflect/TypeInfo.h"

#include <string>

class ScriptableFloat;

// Turns the level flow and the swarm's events into events of the analytics service: level starts
// and completions as progressions "level_007", spawned ants as "level_7:generated_ants:12",
// destroyed blocks as "level_7:blockDestroyed:b2", and stats as resource events. It lives in the
// managers group for the whole run. A level start is reported when its scene has loaded (scene
// content calls OnNewLevelLoaded); on level 1 it is reported at once when the manager first runs,
// which covers that level's first load.
class AnalyticsManager : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // The follower count.
    engine::Ref<ScriptableFloat> antsCount;

    // --- hooks ---

    // Raised by OnNewLevelLoaded.
    engine::Event<> OnLevelLoaded;

    void Start() override;
    void OnDestroy() override;

    // Of the current level, or of level `levelNumber`.
    void LevelStarted();
    void LevelStarted(int levelNumber);
    void LevelCompleted();
    void LevelCompleted(int levelNumber);
    void AntsPerLevel();
    void AntsPerLevel(int levelNumber);
    void BlockDestroyed(const std::string& blockId);
    // "level" + `progress` padded to three digits.
    void RecordProgression(engine::ProgressionStatus status, int progress);
    void StatValue(ScriptableFloat* stat, const std::string& type);
    void StatIncreased(ScriptableFloat* stat, float amount);
    void StatDecreased(ScriptableFloat* stat, float amount);
    void DesignEvent(const std::string& eventName, float eventValue);
    void DesignEvent(const std::string& eventName);
    void OnNewLevelLoaded();

private:
    void ReportLoadedLevel();
    void ReportStat(engine::ResourceFlowType flow, ScriptableFloat* stat, float amount,
                    const std::string& type);

    // --- state ---
    // Level 1 was reported at once; its scene's load is not reported again.
    bool firstLoadReported = false;
    bool listening = false;
};
