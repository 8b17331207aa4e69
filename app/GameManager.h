#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/ui/Button.h"
#include "ui/visibility/ZUIElementBase.h"

namespace KelvoKit {

// The player's place in the level sequence. The level number (1-based, stored under
// SettingsKeys::CurrentLevelNumber) counts every level reached; the level index (0-based) picks
// the scene: build index level1IndexInBuild + curLevelIndex. After the last designed level the
// scenes loop, so with 20 level scenes level 23 plays the third one again.
//
// One live instance, kept across loads (it lives in the managers group). When created it reads
// the stored number (and deletes the keys the level before it may have left) and looks at the open scene: on "Splash" it waits for LoadCurrentLevel; on a
// level scene opened directly it plays that level for this run, unless autoLoadLevelOnStart asks
// for the stored one.
class GameManager : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // The live instance; none before one wakes and after the runtime shuts down.
    static inline engine::Ref<GameManager> Instance;

    // The scene on which the level is loaded later, by the start-up of the services.
    static constexpr char SplashSceneName[] = "Splash";

    // --- settings ---

    // Level scenes in the build list, one after another from level1IndexInBuild; at least 1. Cut
    // down, with an error, where the build list has fewer.
    int implementedLevelsCount = 1;
    // After the last level, continue with the first.
    bool loopLevels = true;
    // Build index of the first level's scene.
    int level1IndexInBuild = 0;
    // On an open scene other than the current level's (and not "Splash"), load the current level.
    bool autoLoadLevelOnStart = false;
    // Shown when a level is completed.
    engine::Ref<ZUIElementBase> levelCompletedUIEG;
    // Shown when a level is failed.
    engine::Ref<ZUIElementBase> levelFailedUIEG;
    // Shown when the last level is completed and levels do not loop.
    engine::Ref<ZUIElementBase> gameCompletedUIEG;
    // Optional: calls LoadNextLevel while this is enabled.
    engine::Ref<engine::Button> lcNextLevelBTN;
    // Optional: calls ReloadCurrentLevel while this is enabled.
    engine::Ref<engine::Button> lfRetryBTN;

    // --- hooks ---

    // The last level is completed and levels do not loop.
    engine::Event<> OnAllLevelsCompleted;
    // The completed level's number.
    engine::Event<int> OnLevelCompleted;
    // The number of the level whose load was just asked for (the scene is not loaded yet).
    engine::Event<int> OnLevelStarted;
    // The failed level's number.
    engine::Event<int> OnLevelFailed;

    // --- operations ---

    // Loads the current level's scene through SceneLoader, then raises OnLevelStarted.
    void LoadCurrentLevel();
    // Shows the level-completed group, stores the next level number and raises OnLevelCompleted;
    // at the last level of a non-looping game shows the game-completed group instead, raises
    // OnAllLevelsCompleted and stores nothing.
    void LevelCompleted();
    // Shows the level-failed group and raises OnLevelFailed.
    void LevelFailed();
    // Hides the level-completed group, moves on one level (looping if set) and loads it. The
    // stored keys of the level left ("<n>_...") are deleted: no later level reads them.
    void LoadNextLevel();
    // Hides the level-failed group and reloads the open scene at once, without a transition and
    // without OnLevelStarted.
    void ReloadCurrentLevel();

    int GetCurrentLevelNumber() const { return curLevelNumber; }
    int GetCurrentLevelIndex() const { return curLevelIndex; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckLevelsAgainstBuild();
    void ReadStoredLevel();
    void FollowOpenScene();

    // --- state ---
    // 1-based; grows without bound while levels loop.
    int curLevelNumber = 1;
    // 0 .. implementedLevelsCount - 1.
    int curLevelIndex = 0;
    // A second instance: its object is going, and it does nothing meanwhile.
    bool duplicate_ = false;
};

}  // namespace KelvoKit
