#pragma once

#include "engine/input/ScriptedInput.h"
#include "engine/reflect/ContentError.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Reads a scripted-input file (the format is in the README, "Scripted input"):
//   {"pointer": "touch", "events": [{"frame": 10, "action": "press", "at": [540, 300]}, ...]}
// The whole file is checked before anything is made: a file with any fault yields every fault
// found, each naming the file and the place (a JSON pointer), and no script.
class ScriptedInputLoader {
public:
    struct Result {
        std::unique_ptr<ScriptedInput> input;  // set only when there are no errors
        std::vector<ContentError> errors;
        bool Ok() const { return input != nullptr; }
    };

    static Result LoadFile(const std::string& path);
    // `fileName` is only used in the messages.
    static Result Parse(const std::string& text, const std::string& fileName);
};

}  // namespace engine
