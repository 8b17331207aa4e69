#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "game/analytics/QuarnAnalyticsManager.h"

#include <string>

// Starts the outside services in the splash scene and, once the social network has finished its
// initialisation (successfully or not), reports the game start and loads the current level.
// A social network that never answers is given up after socialNetworkTimeout seconds: the game
// then goes on as after a failed initialisation, so the splash never waits for ever.
class QuarnKitManager : public engine::Component {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    // Sends the game start; the first one in the scene (the managers group's) when unset.
    engine::Ref<QuarnAnalyticsManager> analytics;
    // The attribution service's app token: 12 lower-case letters and digits. Attribution is not
    // started (and the fault reported) without a well-formed one.
    std::string adjustAppToken;
    // Seconds of waiting for the social network before going on without it; above 0.
    float socialNetworkTimeout = 5.0f;

    // Starts the services.
    void Awake() override;
    // Waits for the social network, checking from this frame on.
    void Start() override;

    // Configures and starts the attribution service with `appToken`, on a new object "Adjust".
    void StartAttribution(const std::string& appToken);
    // Reports the game start; on the splash scene also loads the current level.
    void AllInitialized();

private:
    void StartSocialNetwork();
    void SocialNetworkAnswered();
    engine::Routine WaitForServices();

    // --- state ---
    // The social network has finished its initialisation, successfully or not.
    bool fbInitialized = false;
    bool gaveUpWaiting = false;
    float startedAt = 0.0f;
    engine::RoutineHandle waitingEnum;
};
