#pragma once

#include "engine/reflect/ContentError.h"

#include <string>
#include <vector>

namespace engine {

// The scenes of the build in order (a scene's build index is its place in the list) and the one
// the game starts with. Read from content/build.json:
//   { "scenes": ["Splash", "Level1", "Level2"], "first": "Splash" }
// "first" may be left out: the first scene of the list.
struct BuildList {
    std::vector<std::string> scenes;
    int firstIndex = 0;

    // The build index of a scene, or -1 when it is not in the list.
    int IndexOf(const std::string& name) const;

    // Reads the file; on any problem the list is empty and `errors` says why.
    static BuildList Read(const std::string& file, std::vector<ContentError>& errors);
};

}  // namespace engine
