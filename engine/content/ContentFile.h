#pragma once

#include "engine/reflect/ContentError.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Reading one content file: its text, then its JSON. Either step that fails adds one error naming
// the file (at the pointer "") and says why.
//
// `root`, when given, is the content folder: a file under it that is a link to somewhere outside
// it is refused (see ContentPath::LeavesFolder).
class ContentFile {
public:
    static std::optional<std::string> ReadText(const std::string& path, std::vector<ContentError>& errors,
                                               const std::string& root = {});
    static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& path,
                                               std::vector<ContentError>& errors);
    static std::optional<nlohmann::json> Read(const std::string& path, std::vector<ContentError>& errors,
                                              const std::string& root = {});
};

}  // namespace engine
