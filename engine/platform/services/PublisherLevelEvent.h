#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the publisher's service is told with a level start or completion.
struct PublisherLevelEvent {
    int level = 1;
    int attemptNumber = 1;
    std::optional<int> score;
    // Completions only.
    std::optional<int> reward;
    std::vector<std::string> levelCollections;
    std::optional<std::string> missionType;
    std::optional<std::string> missionName;
    std::map<std::string, std::string> additionalData;
};

}  // namespace engine
