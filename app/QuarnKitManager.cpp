/*
 * Brings up the outside services in Awake and holds the game start back until one flag,
 * fbInitialized, is set. The flag is raised when no services run, when the social network is
 * already up, when it answers, or when the wait times out. A routine begun in Start polls the flag
 * once a frame and then calls AllInitialized. Attribution and analytics are started but not waited
 * for.
 */
#include "app/QuarnKitManager.h"

#include "app/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/services/AttributionAgent.h"
#include "engine/platform/services/OutsideServices.h"
#include "engine/reflect/Reflect.h"
#include "engine/routines/Waits.h"

#include <cstdio>

namespace {

// Asked for afresh at each use, as the services may be gone by the time a late answer arrives; the
// result can be null.
engine::OutsideServices* Services() { return engine::OutsideServices::Current(); }

}  // namespace

const engine::TypeInfo& QuarnKitManager::typeInfo =
    engine::Reflect<QuarnKitManager>("QuarnKitManager")
        .Base<engine::Component>()
        .Field("analytics", &QuarnKitManager::analytics)
        .Field("adjustAppToken", &QuarnKitManager::adjustAppToken)
        .Field("socialNetworkTimeout", &QuarnKitManager::socialNetworkTimeout)
        .Operation("AllInitialized", &QuarnKitManager::AllInitialized);

void QuarnKitManager::Awake() {
    startedAt = engine::Time::UnscaledTime();
    // The negated comparison catches NaN as well as 0 and negative values; with NaN the
    // elapsed-time test in WaitForServices would never be true.
    if (!(socialNetworkTimeout > 0.0f)) {
        engine::Log::Error("QuarnKitManager on '" + GetGameObject()->Name() +
                           "': socialNetworkTimeout must be above 0 seconds; waiting 5 s.");
        socialNetworkTimeout = 5.0f;
    }
    if (!analytics) analytics = GetGameObject()->GetRuntime()->FindFirst<QuarnAnalyticsManager>();
    engine::OutsideServices* services = Services();
    if (services == nullptr) {
        engine::Log::Info("No outside services are running; the game goes on without them.");
        // Nothing will answer, so the flag is raised here; the routine then skips its loop and
        // goes straight to AllInitialized.
        fbInitialized = true;
        return;
    }
    StartSocialNetwork();
    StartAttribution(adjustAppToken);
    services->Analytics().Initialize();
}

void QuarnKitManager::Start() { waitingEnum = StartRoutine(WaitForServices()); }

void QuarnKitManager::StartSocialNetwork() {
    // The pointer is not checked here: Awake calls this method only after finding the services
    // running.
    engine::SocialNetworkService& social = Services()->SocialNetwork();
    if (social.IsInitialized()) {
        social.ActivateApp();
        engine::Log::Info("<b><color=green>Facebook already initialized.</color></b>");
        fbInitialized = true;
        return;
    }
    // The service may answer after this manager is gone (the splash unloaded).
    engine::Ref<QuarnKitManager> self(this);
    social.Init([self] {
        // Get gives null once the manager is destroyed, and the answer is then dropped.
        if (QuarnKitManager* manager = self.Get()) manager->SocialNetworkAnswered();
    });
}

void QuarnKitManager::SocialNetworkAnswered() {
    engine::OutsideServices* services = Services();
    if (services == nullptr) return;
    engine::SocialNetworkService& social = services->SocialNetwork();
    // The callback carries no result, so success is read back from the service. A failed
    // initialisation still ends the wait below.
    if (social.IsInitialized()) {
        social.ActivateApp();
        engine::Log::Info("<b><color=green>Facebook successfully initialized.</color></b>");
    } else {
        engine::Log::Info("<b><color=green>Facebook failed to initialize.</color></b>");
    }
    // After a time-out the game has already gone on; a late answer changes nothing more.
    if (gaveUpWaiting) return;
    fbInitialized = true;
}

void QuarnKitManager::StartAttribution(const std::string& appToken) {
    engine::Log::Info("Initializing Adjust...");
    // The early returns leave out attribution alone: Awake goes on to start analytics, and the
    // wait for the social network is not affected.
    if (appToken.empty()) {
        engine::Log::Error("Adjust: no app token is set (adjustAppToken of the QuarnKitManager on '" +
                           GetGameObject()->Name() + "'); attribution is not started.");
        return;
    }
    if (!engine::AttributionConfig::IsWellFormedAppToken(appToken)) {
        engine::Log::Error("Adjust: the app token '" + appToken + "' of the QuarnKitManager on '" +
                           GetGameObject()->Name() +
                           "' is not 12 lower-case letters and digits; attribution is not started.");
        return;
    }
    engine::OutsideServices* services = Services();
    if (services == nullptr) return;
    engine::AttributionConfig config;
    config.appToken = appToken;
    config.environment = engine::AttributionEnvironment::Production;
    config.allowSuppressLogLevel = true;
    config.logLevel = engine::AttributionLogLevel::Info;
    config.sendInBackground = true;
    // Created only after the token and the services have been checked, so a refused token leaves
    // no agent object behind.
    GetGameObject()
        ->GetRuntime()
        ->CreateGameObject(engine::AttributionAgent::ObjectName)
        ->AddComponent<engine::AttributionAgent>();
    services->Attribution().Start(config);
}

void QuarnKitManager::AllInitialized() {
    // A missing publisher costs only the report; the level can still load below.
    if (QuarnAnalyticsManager* publisher = analytics.Get()) {
        publisher->Fire();
    } else {
        engine::Log::Error("QuarnKitManager on '" + GetGameObject()->Name() +
                           "': there is no QuarnAnalyticsManager, so the game start is not reported.");
    }
    const engine::Scene* scene = GetGameObject()->GetRuntime()->ActiveScene();
    // This method is also exposed as an operation, so it may run in another scene; the name test
    // keeps it from loading the level there. With no active scene it stops here too.
    if (scene == nullptr || scene->Name() != KelvoKit::GameManager::SplashSceneName) return;
    KelvoKit::GameManager* game = KelvoKit::GameManager::Instance.Get();
    if (game == nullptr) {
        engine::Log::Error(
            "QuarnKitManager: there is no GameManager to load the level; is the \"GlobalManagers\" "
            "template holding one?");
        return;
    }
    game->LoadCurrentLevel();
}

engine::Routine QuarnKitManager::WaitForServices() {
    while (!fbInitialized) {
        // Measured from Awake in unscaled time, so slowing or pausing the game's clock does not
        // stretch the wait. With a 5 s limit and a start at 2.0, the wait ends at the first check
        // at 7.0 or later.
        if (engine::Time::UnscaledTime() - startedAt >= socialNetworkTimeout) {
            char seconds[32];
            // The %g format drops trailing zeros: 5.0 is written as "5" and 2.5 as "2.5".
            std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(socialNetworkTimeout));
            engine::Log::Error(std::string("Facebook did not answer within ") + seconds +
                               " s; the game goes on as if it had failed to initialize.");
            gaveUpWaiting = true;
            fbInitialized = true;
            break;
        }
        co_await engine::NextFrame{};
    }
    AllInitialized();
}
