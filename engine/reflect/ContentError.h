#pragma once

#include <string>

namespace engine {

// One thing wrong with a content file: which file, where in it (a JSON pointer) and what.
struct ContentError {
    std::string file;
    std::string pointer;
    std::string message;

    // "content/scenes/Level1.scene.json at /objects/2/components/0/speed: expected a number, got a string"
    std::string ToString() const {
        return file + " at " + (pointer.empty() ? std::string("/") : pointer) + ": " + message;
    }
};

}  // namespace engine
