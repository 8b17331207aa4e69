/*
 * Maps each analytics call to one record in the shared events log, under a common service name and
 * with its arguments as a JSON object. Enum values are written as words, so the log does not
 * depend on their numbers.
 */
#include "engine/platform/services/StandInAnalytics.h"

namespace engine {
namespace {

constexpr char kAnalyticsService[] = "analytics";

const char* StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the enum; a new status needs its own case above.
    return "?";
}

}  // namespace

void StandInAnalytics::Initialize() { log_.Record(kAnalyticsService, "initialize"); }

void StandInAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
    log_.Record(kAnalyticsService, "progression",
                {{"status", StatusName(status)}, {"progression", progression}});
}

void StandInAnalytics::AddDesignEvent(const std::string& eventName) {
    // Without a value the "value" key is left out, which tells this overload's records from the
    // other's, even for a value of 0.
    log_.Record(kAnalyticsService, "design", {{"event", eventName}});
}

void StandInAnalytics::AddDesignEvent(const std::string& eventName, float value) {
    log_.Record(kAnalyticsService, "design", {{"event", eventName}, {"value", value}});
}

void StandInAnalytics::AddResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                                        const std::string& itemType, const std::string& itemId) {
    // Any flow other than Source is written as "sink".
    log_.Record(kAnalyticsService, "resource",
                {{"flow", flow == ResourceFlowType::Source ? "source" : "sink"},
                 {"currency", currency},
                 {"amount", amount},
                 {"itemType", itemType},
                 {"itemId", itemId}});
}

}  // namespace engine
