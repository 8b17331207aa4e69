#pragma once

#include <string>
#include <vector>

namespace engine {

// Where sound files named by content are looked for: a clip's "sounds/pop.wav" is tried under
// each folder in turn (normally the content folder, then the build's generated content, where
// the sounds the game makes for itself are written). Cleared when the runtime shuts down.
class SoundFolders {
public:
    static void Set(std::vector<std::string> folders);
    static const std::vector<std::string>& Get();

    // The full path of the first existing file, or empty with `error` saying why. Names that
    // would leave the folders ("..", absolute paths, backslashes) are refused.
    static std::string Find(const std::string& file, std::string& error);
};

}  // namespace engine
