/*
 * Writes the publisher's calls to the shared events log; level start and level complete build
 * their arguments through one helper, so their records differ only in the reward.
 */
#include "engine/platform/services/StandInPublisher.h"

namespace engine {
namespace {

constexpr char kPublisherService[] = "publisher";

// An unset optional becomes JSON null, so its key stays in the record: a score of 0 is written as
// 0, no score as null.
template <class T>
nlohmann::json OrNull(const std::optional<T>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

nlohmann::json Arguments(const PublisherLevelEvent& event, bool withReward) {
    nlohmann::json args = {{"level", event.level},
                           {"attemptNumber", event.attemptNumber},
                           {"score", OrNull(event.score)},
                           {"levelCollections", event.levelCollections},
                           {"missionType", OrNull(event.missionType)},
                           {"missionName", OrNull(event.missionName)},
                           {"additionalData", nlohmann::json(event.additionalData)}};
    // A completion has the key even when no reward is set; a start lacks it, even if the event
    // carries one.
    if (withReward) args["reward"] = OrNull(event.reward);
    return args;
}

}  // namespace

void StandInPublisher::GameStart() { log_.Record(kPublisherService, "game_start"); }

void StandInPublisher::LevelStart(const PublisherLevelEvent& event) {
    log_.Record(kPublisherService, "level_start", Arguments(event, false));
}

void StandInPublisher::LevelComplete(const PublisherLevelEvent& event) {
    log_.Record(kPublisherService, "level_complete", Arguments(event, true));
}

}  // namespace engine
