/*
 * Runs a scene change as one coroutine behind a covering screen. Both Play overloads meet in
 * StartTransition, which stops the running routine and starts a new one with its own play number.
 * Transition then covers the screen, loads, fills the bar and uncovers, firing the callbacks
 * between these steps. It compares its play number again after calls that may start another
 * transition, because a routine that is itself on the call stack goes on running when such a call
 * returns.
 */
#include "app/LoadingScreenTransition.h"

#include "app/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Vectors.h"
#include "engine/reflect/Reflect.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Image.h"
#include "kit/utilities/routines/Yielders.h"
#include "ui/visibility/ZUIElementBase.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace VEzidudEdevIro::SceneManagement {
namespace {

// The engine reports 0.9 once the scene's data is read and 1 once the scene is active.
constexpr float kLoadedProgress = 0.9f;
// Bar speed in fills per second.
constexpr float kSmoothBarSpeed = 2.0f;
// The bar counts as full from here, just short of 1, so float rounding in its steps cannot keep
// the loading loop going.
constexpr float kFullBar = 0.999f;

std::string Describe(int sceneIndex, const std::string& sceneName) {
    return sceneIndex >= 0 ? "build index " + std::to_string(sceneIndex) : "scene '" + sceneName + "'";
}

}  // namespace

const engine::TypeInfo& LoadingScreenTransition::typeInfo =
    engine::Reflect<LoadingScreenTransition>("LoadingScreenTransition")
        .Base<engine::Component>()
        .Field("loadingScreenUIEG", &LoadingScreenTransition::loadingScreenUIEG)
        .Field("progressBar", &LoadingScreenTransition::progressBar)
        .Field("smoothBar", &LoadingScreenTransition::smoothBar);

void LoadingScreenTransition::Start() {
    SceneLoader::RegisterTransition(this);
    ReadDurations();
}

void LoadingScreenTransition::Play(int sceneIndex, engine::Callback<> OnFullVisualBlock,
                                   engine::Callback<> OnSceneLoaded, engine::Callback<> OnVisualHidden) {
    StartTransition(sceneIndex, {}, std::move(OnFullVisualBlock), std::move(OnSceneLoaded),
                    std::move(OnVisualHidden));
}

void LoadingScreenTransition::Play(const std::string& sceneName, engine::Callback<> OnFullVisualBlock,
                                   engine::Callback<> OnSceneLoaded, engine::Callback<> OnVisualHidden) {
    // The index -1 selects loading by name: Transition and Describe take an index of 0 or above as
    // a build index.
    StartTransition(-1, sceneName, std::move(OnFullVisualBlock), std::move(OnSceneLoaded),
                    std::move(OnVisualHidden));
}

void LoadingScreenTransition::StartTransition(int sceneIndex, std::string sceneName,
                                              engine::Callback<> OnFullVisualBlock,
                                              engine::Callback<> OnSceneLoaded,
                                              engine::Callback<> OnVisualHidden) {
    StopRoutine(playingEnum);
    // A Play that comes before Start must still wait for the screen to be covered.
    if (!durationsRead_) ReadDurations();
    // Numbered before the routine starts, so the new routine finds its number current, while an
    // older one still on the call stack finds its own out of date.
    const std::uint64_t play = ++plays_;
    playingEnum =
        StartRoutine(Transition(play, sceneIndex, std::move(sceneName), std::move(OnFullVisualBlock),
                                std::move(OnSceneLoaded), std::move(OnVisualHidden)));
}

// The parameters are taken by value because the coroutine outlives the call that made it; a
// reference to the caller's name could dangle after the first wait.
engine::Routine LoadingScreenTransition::Transition(std::uint64_t play, int sceneIndex, std::string sceneName,
                                                    engine::Callback<> OnFullVisualBlock,
                                                    engine::Callback<> OnSceneLoaded,
                                                    engine::Callback<> OnVisualHidden) {
    SetBar(0.0f);
    ShowScreen(true);
    // A Play made during ShowScreen has already taken over; going on here would load a second
    // scene.
    if (Replaced(play)) co_return;
    co_await ZUtilities::Yielders::GetWaitForSeconds(fullyVisibleDuration);

    OnFullVisualBlock();
    if (Replaced(play)) co_return;

    std::shared_ptr<engine::SceneLoadOperation> load;
    if (engine::SceneManager* scenes = engine::SceneManager::Current()) {
        load = sceneIndex >= 0 ? scenes->LoadSceneAsync(sceneIndex) : scenes->LoadSceneAsync(sceneName);
    }

    // A load that cannot finish would keep the screen covered for good: uncover it and leave the
    // player in the scene that is still open, without claiming the new one loaded.
    bool failed = load == nullptr;
    float visible = 0.0f;
    while (!failed) {
        // Progress 0.45 gives 0.45 / 0.9 = 0.5, and 0.9 gives a full bar although the scene is not
        // active yet.
        const float target = std::clamp(load->Progress() / kLoadedProgress, 0.0f, 1.0f);
        // With smoothing, a frame of 0.02 s moves the bar by at most 2 * 0.02 = 0.04.
        visible = smoothBar ? engine::Vectors::MoveTowards(visible, target,
                                                           kSmoothBarSpeed * engine::Time::DeltaTime())
                            : target;
        SetBar(visible);
        co_await engine::NextFrame{};
        // Tested before the break, so a load that ended in failure is not taken for a finished
        // one.
        if (load->IsDone() && !load->Succeeded()) failed = true;
        // Both conditions are needed: the bar can be full before the scene is active, and a quick
        // load can be done before the smooth bar has caught up.
        if (visible >= kFullBar && load->IsDone()) break;
    }

    if (failed) {
        engine::Log::Error("LoadingScreenTransition: could not load " + Describe(sceneIndex, sceneName) +
                           "; the current scene stays.");
    } else {
        SetBar(1.0f);
        // Called while the screen is still covered. After a failure it is skipped, yet the hiding
        // below and OnVisualHidden still happen.
        OnSceneLoaded();
        if (Replaced(play)) co_return;
    }

    ShowScreen(false);
    if (Replaced(play)) co_return;
    co_await ZUtilities::Yielders::GetWaitForSeconds(fullyHiddenDuration);

    OnVisualHidden();
}

void LoadingScreenTransition::ReadDurations() {
    // Set even when the group is missing, so later Plays do not log the error again; both
    // durations then stay 0.
    durationsRead_ = true;
    if (!loadingScreenUIEG) {
        engine::Log::Error("LoadingScreenTransition: no loading screen group is set; scenes load uncovered.");
        return;
    }
    fullyVisibleDuration = loadingScreenUIEG->GetAllShowingTime();
    fullyHiddenDuration = loadingScreenUIEG->GetAllHidingTime();
}

void LoadingScreenTransition::SetBar(float fill) const {
    if (progressBar) progressBar->SetFillAmount(fill);
}

void LoadingScreenTransition::ShowScreen(bool visible) const {
    if (loadingScreenUIEG) loadingScreenUIEG->ChangeVisibility(visible);
}

}  // namespace VEzidudEdevIro::SceneManagement
