#pragma once

#include "engine/platform/services/PublisherLevelEvent.h"

namespace engine {

// The publisher's analytics service: game start, level start and level complete.
class PublisherService {
public:
    virtual ~PublisherService() = default;

    virtual void GameStart() = 0;
    virtual void LevelStart(const PublisherLevelEvent& event) = 0;
    virtual void LevelComplete(const PublisherLevelEvent& event) = 0;
};

}  // namespace engine
