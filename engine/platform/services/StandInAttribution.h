#pragma once

#include "engine/platform/services/AttributionService.h"
#include "engine/platform/services/ServiceEventLog.h"

namespace engine {

// The attribution service as the game runs here: every call goes to the events log.
class StandInAttribution : public AttributionService {
public:
    explicit StandInAttribution(ServiceEventLog& log) : log_(log) {}

    void Start(const AttributionConfig& config) override;
    bool Started() const { return started_; }

private:
    ServiceEventLog& log_;
    bool started_ = false;
};

}  // namespace engine
