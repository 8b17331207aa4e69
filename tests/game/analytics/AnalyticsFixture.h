#pragma once

#include "engine/platform/services/OutsideServices.h"
#include "game/LevelContext.h"
#include "tests/support/LoadedValues.h"
#include "tests/support/RuntimeTest.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace analyticstest {

// A runtime with the outside services' stand-ins, their events kept in memory only.
class AnalyticsTest : public testsupport::RuntimeTest {
protected:
    engine::OutsideServices& services = Install();
    testsupport::LoadedValues values;
    ScriptableFloat* ants = values.Make("Followers", 0.0f);

    // Each event since the last call as "service call detail": "analytics design level_7:x",
    // "analytics progression start level_007", "publisher level_start 7".
    std::vector<std::string> Heard() {
        std::vector<std::string> events;
        const engine::ServiceEventLog& log = services.Events();
        // The log keeps only its last lines; these tests record far fewer.
        const std::size_t first = log.RecordedCount() - log.Lines().size();
        for (; read_ < log.RecordedCount(); ++read_) {
            events.push_back(Describe(nlohmann::json::parse(log.Lines().at(read_ - first))));
        }
        return events;
    }

private:
    engine::OutsideServices& Install() {
        engine::ServiceSettings settings;
        settings.events = "none";
        return engine::OutsideServices::Install(*runtime, settings);
    }
    static std::string Describe(const nlohmann::json& line) {
        std::string text = line["service"].get<std::string>() + " " + line["call"].get<std::string>();
        const nlohmann::json& args = line["args"];
        if (args.contains("status")) text += " " + args["status"].get<std::string>();
        if (args.contains("progression")) text += " " + args["progression"].get<std::string>();
        if (args.contains("event")) text += " " + args["event"].get<std::string>();
        if (args.contains("level")) text += " " + std::to_string(args["level"].get<int>());
        return text;
    }
    std::size_t read_ = 0;
};

}  // namespace analyticstest
