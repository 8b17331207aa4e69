#pragma once

#include <string>

namespace engine {

enum class AttributionEnvironment { Sandbox, Production };

enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

// How the attribution service is started.
struct AttributionConfig {
    // Issued by the attribution service for the app: 12 lower-case letters and digits.
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    // Lets logLevel be Suppress.
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    // Keep sending while the app is in the background.
    bool sendInBackground = false;

    // True for 12 lower-case letters and digits.
    static bool IsWellFormedAppToken(const std::string& token);
};

}  // namespace engine
