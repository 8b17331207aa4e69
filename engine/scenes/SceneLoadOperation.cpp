/*
 * Keeps the callbacks of a scene load until Complete stores the outcome, then runs them.
 */
#include "engine/scenes/SceneLoadOperation.h"

namespace engine {

void SceneLoadOperation::OnCompleted(std::function<void(SceneLoadOperation&)> callback) {
    if (!callback) return;
    if (done_) {
        callback(*this);
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void SceneLoadOperation::Complete(Scene* scene, std::vector<ContentError> errors) {
    scene_ = scene;
    errors_ = std::move(errors);
    // Set before the callbacks run, so a callback registered from inside another is called at
    // once.
    done_ = true;
    if (scene_ != nullptr) progress_ = 1.0f;
    std::vector<std::function<void(SceneLoadOperation&)>> callbacks;
    callbacks.swap(callbacks_);
    for (auto& callback : callbacks) callback(*this);
}

}  // namespace engine
