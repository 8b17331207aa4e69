#pragma once

#include "engine/platform/services/AnalyticsService.h"
#include "engine/platform/services/ServiceEventLog.h"

namespace engine {

// The analytics service as the game runs here: every call goes to the events log.
class StandInAnalytics : public AnalyticsService {
public:
    explicit StandInAnalytics(ServiceEventLog& log) : log_(log) {}

    void Initialize() override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void AddDesignEvent(const std::string& eventName) override;
    void AddDesignEvent(const std::string& eventName, float value) override;
    void AddResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId) override;

private:
    ServiceEventLog& log_;
};

}  // namespace engine
