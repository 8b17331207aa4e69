#pragma once

#include "engine/platform/services/PublisherService.h"
#include "engine/platform/services/ServiceEventLog.h"

namespace engine {

// The publisher's service as the game runs here: every call goes to the events log.
class StandInPublisher : public PublisherService {
public:
    explicit StandInPublisher(ServiceEventLog& log) : log_(log) {}

    void GameStart() override;
    void LevelStart(const PublisherLevelEvent& event) override;
    void LevelComplete(const PublisherLevelEvent& event) override;

private:
    ServiceEventLog& log_;
};

}  // namespace engine
