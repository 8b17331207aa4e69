#include "app/GameManager.h"

#include "app/SceneLoader.h"
#include "app/SettingsKeys.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/StaticState.h"
#include "engine/reflect/Reflect.h"
#include "engine/scenes/SceneManager.h"
#include "engine/storage/Settings.h"
#include "game/LevelContext.h"

#include <climits>
#include <string>

namespace KelvoKit {
namespace {

const engine::StaticReset gameManagerReset{[] { GameManager::Instance = nullptr; }};

void SetVisible(const engine::Ref<ZUIElementBase>& group, bool visible) {
    if (group) group->ChangeVisibility(visible);
}

// The number after `number`; a damaged store holding the largest int must not overflow it.
int NextNumber(int number) { return number == INT_MAX ? number : number + 1; }

// Level n keeps its state under "n_" keys (the leader's place, what was carried or beaten). Level
// numbers only grow, so once n is done nothing reads them again; a later loop over the same scene
// plays under a new number and starts fresh.
void ForgetLevel(int number) {
    if (number < 1) return;
    engine::Settings::DeleteKeysStartingWith(std::to_string(number) + "_");
}

}  // namespace

const engine::TypeInfo& GameManager::typeInfo =
    engine::Reflect<GameManager>("GameManager")
        .Base<engine::Component>()
        .Field("implementedLevelsCount", &GameManager::implementedLevelsCount)
        .Field("loopLevels", &GameManager::loopLevels)
        .Field("level1IndexInBuild", &GameManager::level1IndexInBuild)
        .Field("autoLoadLevelOnStart", &GameManager::autoLoadLevelOnStart)
        .Field("levelCompletedUIEG", &GameManager::levelCompletedUIEG)
        .Field("levelFailedUIEG", &GameManager::levelFailedUIEG)
        .Field("gameCompletedUIEG", &GameManager::gameCompletedUIEG)
        .Field("lcNextLevelBTN", &GameManager::lcNextLevelBTN)
        .Field("lfRetryBTN", &GameManager::lfRetryBTN)
        .Hook("OnAllLevelsCompleted", &GameManager::OnAllLevelsCompleted)
        .Hook("OnLevelCompleted", &GameManager::OnLevelCompleted)
        .Hook("OnLevelStarted", &GameManager::OnLevelStarted)
        .Hook("OnLevelFailed", &GameManager::OnLevelFailed)
        .Operation("LoadCurrentLevel", &GameManager::LoadCurrentLevel)
        .Operation("LevelCompleted", &GameManager::LevelCompleted)
        .Operation("LevelFailed", &GameManager::LevelFailed)
        .Operation("LoadNextLevel", &GameManager::LoadNextLevel)
        .Operation("ReloadCurrentLevel", &GameManager::ReloadCurrentLevel);

void GameManager::Awake() {
    engine::GameObject* object = GetGameObject();
    engine::Runtime* runtime = object->GetRuntime();
    if (!engine::ClaimInstance(Instance, *this)) {
        duplicate_ = true;
        return;
    }
    if (implementedLevelsCount < 1) {
        engine::Log::Error("GameManager: implementedLevelsCount is " +
                           std::to_string(implementedLevelsCount) +
                           "; it must be at least 1. Playing with 1 level scene.");
        implementedLevelsCount = 1;
    }
    CheckLevelsAgainstBuild();
    ReadStoredLevel();
    runtime->KeepAcrossLoads(object);
    FollowOpenScene();
}

void GameManager::ReadStoredLevel() {
    curLevelNumber = engine::Settings::GetInt(SettingsKeys::CurrentLevelNumber, 1);
    if (curLevelNumber < 1) {
        engine::Log::Error("GameManager: the stored level number (" + std::to_string(curLevelNumber) +
                           ") is below 1; playing level 1.");
        curLevelNumber = 1;
    }
    curLevelIndex = (curLevelNumber - 1) % implementedLevelsCount;
    LevelContext::SetCurrentLevelNumber(curLevelNumber);
    // A game quit on the level-completed screen left the completed level's keys behind.
    if (curLevelNumber > 1) ForgetLevel(curLevelNumber - 1);
}

void GameManager::FollowOpenScene() {
    const engine::Scene* scene = GetGameObject()->GetRuntime()->ActiveScene();
    // On the splash scene the services' start-up asks for the level once they are ready.
    if (scene == nullptr || scene->Name() == SplashSceneName) return;
    const int buildIndex = scene->BuildIndex();
    if (autoLoadLevelOnStart) {
        if (buildIndex != level1IndexInBuild + curLevelIndex) LoadCurrentLevel();
        return;
    }
    // A level scene opened directly plays as that level for this run; the stored number stays.
    // A scene outside the build list (build index -1) is never a level scene.
    if (buildIndex < 0 || buildIndex < level1IndexInBuild ||
        buildIndex >= level1IndexInBuild + implementedLevelsCount) {
        return;
    }
    curLevelIndex = buildIndex - level1IndexInBuild;
    curLevelNumber = curLevelIndex + 1;
    LevelContext::SetCurrentLevelNumber(curLevelNumber);
}

void GameManager::CheckLevelsAgainstBuild() {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (scenes == nullptr) return;
    const int count = scenes->SceneCountInBuild();
    if (count == 0) {
        engine::Log::Error(
            "GameManager: the build list has no scenes, so no level can be loaded. List the "
            "\"Splash\" scene and the level scenes in build.json.");
        return;
    }
    if (level1IndexInBuild < 0 || level1IndexInBuild >= count) {
        engine::Log::Error("GameManager: level1IndexInBuild is " + std::to_string(level1IndexInBuild) +
                           ", but the build list has build indices 0 to " + std::to_string(count - 1) +
                           ". Set it to the build index of the first level's scene.");
        return;
    }
    const int available = count - level1IndexInBuild;
    if (implementedLevelsCount <= available) return;
    // Looping over the scenes that exist keeps every level number playable.
    engine::Log::Error("GameManager: implementedLevelsCount is " + std::to_string(implementedLevelsCount) +
                       ", but the build list has only " + std::to_string(available) +
                       " scenes from build index " + std::to_string(level1IndexInBuild) + "; playing with " +
                       std::to_string(available) + ".");
    implementedLevelsCount = available;
}

void GameManager::OnEnable() {
    if (duplicate_) return;
    if (lcNextLevelBTN) lcNextLevelBTN->OnClick.AddListener(this, &GameManager::LoadNextLevel);
    if (lfRetryBTN) lfRetryBTN->OnClick.AddListener(this, &GameManager::ReloadCurrentLevel);
}

void GameManager::OnDisable() {
    if (duplicate_) return;
    if (lcNextLevelBTN) lcNextLevelBTN->OnClick.RemoveListener(this, &GameManager::LoadNextLevel);
    if (lfRetryBTN) lfRetryBTN->OnClick.RemoveListener(this, &GameManager::ReloadCurrentLevel);
}

void GameManager::LoadCurrentLevel() {
    if (duplicate_) return;
    VEzidudEdevIro::SceneManagement::SceneLoader::Load(level1IndexInBuild + curLevelIndex);
    OnLevelStarted.Invoke(curLevelNumber);
    LevelContext::OnLevelStarted.Invoke(curLevelNumber);
}

void GameManager::LevelCompleted() {
    if (duplicate_) return;
    if (curLevelIndex >= implementedLevelsCount - 1 && !loopLevels) {
        SetVisible(gameCompletedUIEG, true);
        OnAllLevelsCompleted.Invoke();
        engine::Log::Info("All levels are completed!");
        return;
    }
    SetVisible(levelCompletedUIEG, true);
    // Stored now, so that quitting on the level-completed screen resumes at the next level.
    engine::Settings::SetInt(SettingsKeys::CurrentLevelNumber, NextNumber(curLevelNumber));
    engine::Log::Info("Level " + std::to_string(curLevelNumber) + " completed: the stored level is now " +
                      std::to_string(NextNumber(curLevelNumber)) + ".");
    OnLevelCompleted.Invoke(curLevelNumber);
    // Game code (the swarm, the inventory) hears of it through the level context.
    LevelContext::OnLevelCompleted.Invoke(curLevelNumber);
}

void GameManager::LevelFailed() {
    if (duplicate_) return;
    SetVisible(levelFailedUIEG, true);
    OnLevelFailed.Invoke(curLevelNumber);
}

void GameManager::LoadNextLevel() {
    if (duplicate_) return;
    SetVisible(levelCompletedUIEG, false);
    const int leaving = curLevelNumber;
    curLevelNumber = NextNumber(curLevelNumber);
    if (curLevelNumber != leaving) ForgetLevel(leaving);
    LevelContext::SetCurrentLevelNumber(curLevelNumber);
    if (curLevelIndex < implementedLevelsCount - 1) {
        ++curLevelIndex;
    } else if (loopLevels) {
        curLevelIndex = 0;
    } else {
        engine::Log::Error("No more levels to load, did you forget to set the levels to loop?");
    }
    LoadCurrentLevel();
}

void GameManager::ReloadCurrentLevel() {
    if (duplicate_) return;
    SetVisible(levelFailedUIEG, false);
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (scenes == nullptr) {
        engine::Log::Error("GameManager: cannot reload the level, no scene manager is running.");
        return;
    }
    const int buildIndex = scenes->ActiveSceneBuildIndex();
    // A scene outside the build list has no build index; it reloads by its name.
    if (buildIndex >= 0) {
        scenes->LoadScene(buildIndex);
    } else {
        scenes->LoadScene(scenes->ActiveSceneName());
    }
}

}  // namespace KelvoKit
