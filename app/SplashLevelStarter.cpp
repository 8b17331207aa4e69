/*
 * Asks the game manager for the current level when the component starts; with no manager it logs
 * an error and loads nothing.
 */
#include "app/SplashLevelStarter.h"

#include "app/GameManager.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

const engine::TypeInfo& SplashLevelStarter::typeInfo =
    engine::Reflect<SplashLevelStarter>("SplashLevelStarter").Base<engine::Component>();

void SplashLevelStarter::Start() {
    if (!KelvoKit::GameManager::Instance) {
        engine::Log::Error(
            "SplashLevelStarter: there is no GameManager to load the level; is the "
            "\"GlobalManagers\" template holding one?");
        return;
    }
    KelvoKit::GameManager::Instance->LoadCurrentLevel();
}
