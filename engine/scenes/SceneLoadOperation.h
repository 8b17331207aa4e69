#pragma once

#include "engine/reflect/ContentError.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// An asynchronous scene load, as SceneManager::LoadSceneAsync returns it. Progress rises from 0
// to 0.9 while the file is read and its objects are made, one step per frame; at the end of a
// later frame the scene becomes active, progress is 1 and the load is done. A load that fails is
// done too, with its errors, and leaves the loaded scenes as they were.
class SceneLoadOperation {
public:
    SceneLoadOperation(std::string sceneName, int buildIndex)
        : sceneName_(std::move(sceneName)), buildIndex_(buildIndex) {}

    const std::string& SceneName() const { return sceneName_; }
    int BuildIndex() const { return buildIndex_; }
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool Succeeded() const { return done_ && errors_.empty(); }
    const std::vector<ContentError>& Errors() const { return errors_; }
    // The scene once it is active (valid until it is unloaded), otherwise null.
    Scene* GetScene() const { return scene_; }

    // Called once the load is done, after the scene-loaded notification; at once if it is done.
    void OnCompleted(std::function<void(SceneLoadOperation&)> callback);

private:
    friend class SceneManager;
    void Complete(Scene* scene, std::vector<ContentError> errors);

    std::string sceneName_;
    int buildIndex_;
    float progress_ = 0.0f;
    bool done_ = false;
    Scene* scene_ = nullptr;
    std::vector<ContentError> errors_;
    std::vector<std::function<void(SceneLoadOperation&)>> callbacks_;
};

}  // namespace engine
