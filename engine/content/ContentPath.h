#pragma once

#include <string>
#include <string_view>

namespace engine {

// The names content uses for its files ("Level1", "Skins/Red", "values/Followers"): relative paths
// of plain segments separated by '/', so that a name can never reach outside its folder.
class ContentPath {
public:
    // What is wrong with `name` as a name inside a content folder, or empty when it is fine.
    // Refused: empty names, absolute paths, backslashes, drive letters, empty segments ("a//b",
    // "a/"), "." and ".." segments, and control characters.
    static std::string Problem(std::string_view name);
    // `folder` + "/" + `name` (no slash doubled).
    static std::string Join(std::string_view folder, std::string_view name);
    // Empty when `path` stays inside `folder` once its links are followed; else why not ("is a
    // link to /etc/passwd, outside the content folder content"). A name cannot climb out of its
    // folder, but a link inside it can point anywhere; the game and `validate` refuse such files
    // alike. Paths that are not under `folder` to begin with are not its business: empty.
    static std::string LeavesFolder(const std::string& folder, const std::string& path);
    // The last segment: "Skins/Red" -> "Red".
    static std::string LastSegment(std::string_view name);
};

}  // namespace engine
