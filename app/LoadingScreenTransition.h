#pragma once

#include "app/ISceneTransition.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"

#include <cstdint>
#include <string>

class ZUIElementBase;

namespace engine {
class Image;
}

namespace VEzidudEdevIro::SceneManagement {

// The game's scene transition: shows the loading screen, loads the scene in the background while
// the progress bar fills, then hides the loading screen. It lives in the persistent managers group
// and registers itself with SceneLoader when it first runs, so every level load comes through here.
// One transition runs at a time; a new Play replaces the running one, whose remaining callbacks
// are dropped.
class LoadingScreenTransition : public engine::Component, public ISceneTransition {
public:
    static const engine::TypeInfo& typeInfo;

    // --- settings ---

    engine::Ref<ZUIElementBase> loadingScreenUIEG;
    // Optional; its fill amount shows the load's progress.
    engine::Ref<engine::Image> progressBar;
    // The bar eases towards the progress (at most 2 per second, so empty to full takes at least
    // half a second) instead of jumping.
    bool smoothBar = true;

    void Start() override;

    void Play(int sceneIndex, engine::Callback<> OnFullVisualBlock, engine::Callback<> OnSceneLoaded,
              engine::Callback<> OnVisualHidden) override;
    void Play(const std::string& sceneName, engine::Callback<> OnFullVisualBlock,
              engine::Callback<> OnSceneLoaded, engine::Callback<> OnVisualHidden) override;

    // Whether a transition is running.
    bool IsPlaying() const { return playingEnum.IsRunning(); }

private:
    void StartTransition(int sceneIndex, std::string sceneName, engine::Callback<> OnFullVisualBlock,
                         engine::Callback<> OnSceneLoaded, engine::Callback<> OnVisualHidden);
    engine::Routine Transition(std::uint64_t play, int sceneIndex, std::string sceneName,
                               engine::Callback<> OnFullVisualBlock, engine::Callback<> OnSceneLoaded,
                               engine::Callback<> OnVisualHidden);
    void ReadDurations();
    void SetBar(float fill) const;
    void ShowScreen(bool visible) const;
    // A callback may start another transition; the old one must then stop at once.
    bool Replaced(std::uint64_t play) const { return play != plays_; }

    engine::RoutineHandle playingEnum;
    float fullyVisibleDuration = 0.0f;
    float fullyHiddenDuration = 0.0f;
    bool durationsRead_ = false;
    std::uint64_t plays_ = 0;
};

}  // namespace VEzidudEdevIro::SceneManagement
