/*
 * Keeps one process-wide list of folders and turns a relative sound name into the path of a file
 * on disk. Find first has Problem judge the name, then requires that some folders are set, and
 * only then touches the disk, so each kind of failure gets its own message.
 */
#include "engine/audio/SoundFolders.h"

#include "engine/core/StaticState.h"

#include <filesystem>

namespace engine {
namespace {

// A function-local static is built on first use, so code that runs during static initialisation
// can already reach the list.
std::vector<std::string>& Folders() {
    static std::vector<std::string> folders;
    return folders;
}

const StaticReset soundFoldersReset{[] { Folders().clear(); }};

// What makes `file` unfit as a name inside a folder, or empty.
std::string Problem(const std::string& file) {
    if (file.empty()) return "the name is empty";
    if (file.front() == '/') return "absolute paths are not allowed";
    if (file.find('\\') != std::string::npos) return "backslashes are not allowed; use '/'";
    if (file.find(':') != std::string::npos) return "':' is not allowed";
    std::size_t start = 0;
    // With <= the piece after a trailing slash is seen too: for "a/", start becomes 2, equal to
    // the size, and the empty segment is refused.
    while (start <= file.size()) {
        const std::size_t end = std::min(file.find('/', start), file.size());
        const std::string segment = file.substr(start, end - start);
        if (segment.empty()) return "empty path segments are not allowed";
        if (segment == "." || segment == "..") return "'" + segment + "' segments are not allowed";
        start = end + 1;
    }
    return {};
}

}  // namespace

void SoundFolders::Set(std::vector<std::string> folders) { Folders() = std::move(folders); }

const std::vector<std::string>& SoundFolders::Get() { return Folders(); }

std::string SoundFolders::Find(const std::string& file, std::string& error) {
    if (std::string problem = Problem(file); !problem.empty()) {
        error = "sound file name '" + file + "' refused: " + problem;
        return {};
    }
    if (Folders().empty()) {
        error =
            "sound file '" + file + "' cannot be looked for: no sound folders are set (SoundFolders::Set)";
        return {};
    }
    std::string tried;
    for (const std::string& folder : Folders()) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / file;
        // Passing an error code keeps this from throwing; a folder that cannot be examined counts
        // as not holding the file.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
        tried += (tried.empty() ? "" : ", ") + folder;
    }
    error = "there is no sound file '" + file + "' in " + tried;
    return {};
}

}  // namespace engine
