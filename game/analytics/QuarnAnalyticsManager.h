#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"

#include <string>

class ScriptableFloat;

// Sends the publisher's events (game start, level start, level complete) and a second set of
// design events with three-digit numbers: "level_007:generated_ants:012",
// "level_007:blockDestroyed:b2", "level_007:bossBeaten:cat".
//
// Its level reports outlive it: when the first manager first runs, the level start and completion
// reports are bound to the level flow's class-wide hooks for the rest of the run. They hold nothing
// of the manager (they report straight to the publisher's service), so a manager that is destroyed
// leaves nothing dangling, and a second manager does not bind them twice.
class QuarnAnalyticsManager : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // The follower count.
    engine::Ref<ScriptableFloat> antsCount;

    void Start() override;
    void OnDestroy() override;

    // Publisher: level start and level complete of level `levelNum`, attempt 1.
    void OnLevelStarted(int levelNum);
    void OnLevelCompleted(int levelNum);
    void OnAntSpawned();
    void OnBlockDestroyed(const std::string& blockID);
    void OnBossBeaten(const std::string& bossID);
    // Publisher: game start.
    void Fire();

private:
    bool listening = false;
};
