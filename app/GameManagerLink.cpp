/*
 * Forwards each level operation to the GameManager that is live at the moment of the call. The
 * instance is looked up anew each time and not stored here, so this component can exist before a
 * manager wakes; a call made then logs an error and changes nothing.
 */
#include "app/GameManagerLink.h"

#include "app/GameManager.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

const engine::TypeInfo& GameManagerLink::typeInfo =
    engine::Reflect<GameManagerLink>("GameManagerLink")
        .Base<engine::Component>()
        .Operation("LoadCurrentLevel", &GameManagerLink::LoadCurrentLevel)
        .Operation("LevelCompleted", &GameManagerLink::LevelCompleted)
        .Operation("LevelFailed", &GameManagerLink::LevelFailed)
        .Operation("LoadNextLevel", &GameManagerLink::LoadNextLevel)
        .Operation("ReloadCurrentLevel", &GameManagerLink::ReloadCurrentLevel);

namespace {

// Logs before returning null, so callers need only skip the call. For LevelFailed the message
// reads "GameManagerLink.LevelFailed: there is no GameManager."
KelvoKit::GameManager* Manager(const char* operation) {
    KelvoKit::GameManager* manager = KelvoKit::GameManager::Instance.Get();
    if (manager == nullptr)
        engine::Log::Error(std::string("GameManagerLink.") + operation + ": there is no GameManager.");
    return manager;
}

}  // namespace

void GameManagerLink::LoadCurrentLevel() {
    // The string serves the error text alone; the member call after it selects the operation.
    if (auto* m = Manager("LoadCurrentLevel")) m->LoadCurrentLevel();
}

void GameManagerLink::LevelCompleted() {
    if (auto* m = Manager("LevelCompleted")) m->LevelCompleted();
}

void GameManagerLink::LevelFailed() {
    if (auto* m = Manager("LevelFailed")) m->LevelFailed();
}

void GameManagerLink::LoadNextLevel() {
    if (auto* m = Manager("LoadNextLevel")) m->LoadNextLevel();
}

void GameManagerLink::ReloadCurrentLevel() {
    if (auto* m = Manager("ReloadCurrentLevel")) m->ReloadCurrentLevel();
}
