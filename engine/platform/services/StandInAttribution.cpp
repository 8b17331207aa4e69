/*
 * Logs every start request with its whole configuration, then lets only the first one mark the
 * service as started. Enum settings are written as words through the two helpers.
 */
#include "engine/platform/services/StandInAttribution.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// Anything but Production reads as "sandbox".
const char* EnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

const char* LogLevelName(AttributionLogLevel level) {
    switch (level) {
        case AttributionLogLevel::Verbose:
            return "verbose";
        case AttributionLogLevel::Debug:
            return "debug";
        case AttributionLogLevel::Info:
            return "info";
        case AttributionLogLevel::Warn:
            return "warn";
        case AttributionLogLevel::Error:
            return "error";
        case AttributionLogLevel::Assert:
            return "assert";
        case AttributionLogLevel::Suppress:
            return "suppress";
    }
    // Only a value outside the enum gets here.
    return "?";
}

}  // namespace

void StandInAttribution::Start(const AttributionConfig& config) {
    // Recorded before the check below, so a refused second start also shows in the events log: two
    // calls give two "start" records but one error, and started_ stays true.
    log_.Record("attribution", "start",
                {{"appToken", config.appToken},
                 {"environment", EnvironmentName(config.environment)},
                 {"allowSuppressLogLevel", config.allowSuppressLogLevel},
                 {"logLevel", LogLevelName(config.logLevel)},
                 {"sendInBackground", config.sendInBackground}});
    // A real service refuses a second start in the same way.
    if (started_) {
        Log::Error("Attribution: the service is already started; the second start is ignored.");
        return;
    }
    started_ = true;
}

}  // namespace engine
