#pragma once

#include "engine/events/Callback.h"

#include <string>

namespace VEzidudEdevIro::SceneManagement {

// A visual scene change: covers the screen, loads the scene, uncovers the screen. A component
// implements it and registers itself with SceneLoader. Any callback may be absent:
//   OnFullVisualBlock  the screen is fully covered; the load has not started yet
//   OnSceneLoaded      the new scene is active; the cover has not started to go
//   OnVisualHidden     the cover is gone
class ISceneTransition {
public:
    virtual ~ISceneTransition() = default;

    // Loads by build index.
    virtual void Play(int sceneIndex, engine::Callback<> OnFullVisualBlock, engine::Callback<> OnSceneLoaded,
                      engine::Callback<> OnVisualHidden) = 0;
    // Loads by scene name.
    virtual void Play(const std::string& sceneName, engine::Callback<> OnFullVisualBlock,
                      engine::Callback<> OnSceneLoaded, engine::Callback<> OnVisualHidden) = 0;

protected:
    ISceneTransition() = default;
    ISceneTransition(const ISceneTransition&) = default;
    ISceneTransition& operator=(const ISceneTransition&) = default;
};

}  // namespace VEzidudEdevIro::SceneManagement
