#pragma once

#include <string>

namespace engine {

// Whether a progression (a level, say) starts, is completed or fails.
enum class ProgressionStatus { Start, Complete, Fail };

// Which way a resource flows: earned (source) or spent (sink).
enum class ResourceFlowType { Source, Sink };

// The analytics service: progression, design and resource events.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Starts the service; it reads its own settings.
    virtual void Initialize() = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    // `eventName` is colon-separated: "level_7:blockDestroyed:b2".
    virtual void AddDesignEvent(const std::string& eventName) = 0;
    virtual void AddDesignEvent(const std::string& eventName, float value) = 0;
    virtual void AddResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                                  const std::string& itemType, const std::string& itemId) = 0;
};

}  // namespace engine
