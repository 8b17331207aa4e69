#pragma once

#include "engine/reflect/ContentError.h"

#include <string>
#include <vector>

namespace engine {

class Scene;

// What a scene load at once came to.
struct SceneLoadResult {
    std::string sceneName;
    int buildIndex = -1;
    // Every problem of the scene file and of the templates and assets it uses; empty on success.
    std::vector<ContentError> errors;
    // The scene is active now. False on failure, and for a load asked for in the middle of a frame,
    // which becomes active at that frame's end (so that no object is destroyed while it runs).
    bool activated = false;
    // The loaded scene once active; valid until it is unloaded.
    Scene* scene = nullptr;

    bool Succeeded() const { return errors.empty(); }
};

}  // namespace engine
