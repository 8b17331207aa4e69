/*
 * Keeps the registered transitions in one file-level list and sends a load to the first live one,
 * or straight to the scene manager when none is left. Entries of destroyed engine objects are
 * swept out before the list is read or added to, so their raw pointers are not handed out.
 * Unregistering only compares addresses and needs no sweep.
 */
#include "app/SceneLoader.h"

#include "app/ISceneTransition.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"
#include "engine/scenes/SceneManager.h"

#include <algorithm>

namespace VEzidudEdevIro::SceneManagement {
namespace {

struct Entry {
    ISceneTransition* transition = nullptr;
    // Set when the transition is an engine object, to tell when it is gone.
    engine::Ref<engine::Object> object;
    // Tells an entry that never had an object from one whose object is gone; the Ref tests false
    // in both cases.
    bool isObject = false;

    bool Alive() const { return !isObject || static_cast<bool>(object); }
};

std::vector<Entry> transitions;

// Transitions go with the runtime that held them.
const engine::StaticReset sceneLoaderReset{[] { transitions.clear(); }};

void ForgetDead() {
    std::erase_if(transitions, [](const Entry& entry) { return !entry.Alive(); });
}

ISceneTransition* First() {
    ForgetDead();
    return transitions.empty() ? nullptr : transitions.front().transition;
}

engine::SceneManager* Scenes(const std::string& what) {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (scenes == nullptr)
        engine::Log::Error("SceneLoader: cannot load " + what + ", no scene manager is running.");
    return scenes;
}

}  // namespace

void SceneLoader::Load(int sceneIndex) {
    if (ISceneTransition* transition = First()) {
        // The callbacks are left empty, as Load has nothing to do at the later stages of the
        // transition.
        transition->Play(sceneIndex, nullptr, nullptr, nullptr);
        return;
    }
    if (engine::SceneManager* scenes = Scenes("build index " + std::to_string(sceneIndex))) {
        scenes->LoadSceneAsync(sceneIndex);
    }
}

void SceneLoader::Load(const std::string& sceneName) {
    if (ISceneTransition* transition = First()) {
        transition->Play(sceneName, nullptr, nullptr, nullptr);
        return;
    }
    if (engine::SceneManager* scenes = Scenes("scene '" + sceneName + "'")) scenes->LoadSceneAsync(sceneName);
}

void SceneLoader::RegisterTransition(ISceneTransition* transition) {
    if (transition == nullptr) return;
    // The sweep comes first because a new transition may sit at the address of a destroyed one,
    // and the stale entry would make it look already known.
    ForgetDead();
    const bool known = std::any_of(transitions.begin(), transitions.end(),
                                   [&](const Entry& entry) { return entry.transition == transition; });
    if (known) return;
    Entry entry;
    entry.transition = transition;
    // The cast finds out through the interface whether this is an engine object. For others it
    // gives null, and the entry stays until it is unregistered or the list is reset.
    if (auto* object = dynamic_cast<engine::Object*>(transition)) {
        entry.object = object;
        entry.isObject = true;
    }
    transitions.push_back(entry);
}

bool SceneLoader::UnregisterTransition(ISceneTransition* transition) {
    return std::erase_if(transitions, [&](const Entry& entry) { return entry.transition == transition; }) > 0;
}

std::vector<ISceneTransition*> SceneLoader::Transitions() {
    ForgetDead();
    std::vector<ISceneTransition*> live;
    live.reserve(transitions.size());
    for (const Entry& entry : transitions) live.push_back(entry.transition);
    return live;
}

}  // namespace VEzidudEdevIro::SceneManagement
