#pragma once

#include <string>
#include <vector>

namespace VEzidudEdevIro::SceneManagement {

class ISceneTransition;

// Every level load of the game goes through here, so that it always plays the same transition:
// the first registered one that still exists. With none, the scene is loaded asynchronously
// without a visual, so that a load asked for before the loading screen has registered itself
// (an auto-load at start-up, say) still happens.
class SceneLoader {
public:
    SceneLoader() = delete;

    static void Load(int sceneIndex);
    static void Load(const std::string& sceneName);

    // Appends `transition` unless it is already there; null is ignored. A transition that is an
    // engine object (a component) drops out on its own once destroyed; others must unregister.
    static void RegisterTransition(ISceneTransition* transition);
    // Whether it was there.
    static bool UnregisterTransition(ISceneTransition* transition);

    // The registered transitions that still exist, in registration order; the first is the one
    // played. Emptied when the runtime shuts down.
    static std::vector<ISceneTransition*> Transitions();
};

}  // namespace VEzidudEdevIro::SceneManagement
